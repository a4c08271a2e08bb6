#pragma once

#include "contactlist/RenderCache.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class QFileSystemWatcher;
class QTimer;

// Tells which image files of a work folder changed on disk, for example
// saved by the graphic editor, so that the pictures drawn from them can be
// drawn again. Editors often write a file in several steps or write a new
// file over the old one: the folder is watched too, and a change counts once
// the files have been quiet for a moment and a file's size or time differs
// from what it was.
class TWorkFolderWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int QuietMs = 150;

    explicit TWorkFolderWatcher(QObject *parent = nullptr);

    // Watches the files `fileNames` (bare names) of `folder` (with a trailing
    // "/"). Files watched before keep what they were known as, so that a
    // change just before a new list is not lost.
    void Watch(const QString &folder, const QStringList &fileNames);
    QStringList Watched() const { return m_stamps.keys(); }

signals:
    // The files (bare names) whose contents changed.
    void FilesChanged(const QStringList &fileNames);

private:
    void Check();

    QFileSystemWatcher *m_watcher = nullptr;
    QTimer *m_quiet = nullptr;
    QString m_folder;
    QHash<QString, TFileStamp> m_stamps;
};
