#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Files that hold a set of icons for the tool bar: a multi-image Windows icon
// file (".ico") on every system, and on Windows also a program library
// (".dll", ".exe", ".icl") whose small icons the shell extracts.

// How many icons the file holds; 0 for a file that holds none or cannot be
// read.
int IconLibraryCount(const QString &fileName);

// The icons of the file in file order, at most `limit` of them; empty for a
// file that holds none or cannot be read.
QList<QImage> ReadIconLibrary(const QString &fileName, int limit);
