#pragma once

#include <QList>
#include <QSize>
#include <QString>

// One place of a skin file that a plug-in would misread or drop, as the
// skin checks report it.
struct TSkinIssue
{
    int Line = 0; // the file's line, counted from 1
    QString Text; // what is wrong, in the interface language
};

// "Line 12: ..." in the interface language.
QString SkinIssueText(const TSkinIssue &issue);

// Checks a picture a skin names: a missing file or one the image loader
// cannot read becomes an issue on `line`. The picture's size, or an invalid
// size when there is none.
QSize CheckSkinImage(const QString &path, const QString &name, int line, QList<TSkinIssue> &issues);

// Lines over 511 bytes (the plug-ins read at most that much of a line) and
// lines that start with "[" without "]" (the plug-in stops reading there).
void CheckSkinLines(const QStringList &lines, QList<TSkinIssue> &issues);
