#pragma once

#include <QImage>
#include <QString>

struct TParametrs;
struct TRenderTarget;

// What tells one version of a file from another.
struct TFileStamp
{
    bool Exists = false;
    qint64 Size = 0;
    qint64 Changed = 0; // time of the last change, finer than a millisecond where the system tells
};

// One look at the file system (no time-zone work, unlike QFileInfo's times).
TFileStamp StampOf(const QString &path);

// Drawings of object states kept for the next layout. The preview draws
// every object again whenever it is laid out, and most of them come out as
// before: the same image file, method, margins, alpha, quality and size. A
// kept drawing counts only while its image file is unchanged (same size and
// time of change); the oldest go first when the cache is full.

// The key of a drawing of the image file `path`, as stamped, for `target`.
QString RenderedStateKey(const TParametrs &state,
                         const TRenderTarget &target,
                         const QString &path,
                         const TFileStamp &stamp);
// The drawing kept under `key`; a null picture when there is none.
QImage FindRenderedState(const QString &key);
void KeepRenderedState(const QString &key, const QImage &picture);
// Forgets every kept drawing.
void DropRenderedStates();
