/*
 * Reports changes to named files in a work folder. Watch sets the folder and file names, keeps
 * known stamps and syncs the system watcher's paths. Every file or directory notification restarts
 * a single-shot QuietMs timer, so a burst of changes leads to one Check. Check compares each
 * file's existence, size and change time with its stored stamp, then emits the sorted names that
 * differ.
 */
#include "WorkFolderWatcher.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace {

// Two stamps match only when all three fields match.
bool SameStamp(const TFileStamp &a, const TFileStamp &b)
{
    return a.Exists == b.Exists && a.Size == b.Size && a.Changed == b.Changed;
}

} // namespace

TWorkFolderWatcher::TWorkFolderWatcher(QObject *parent)
    : QObject(parent)
    , m_watcher(new QFileSystemWatcher(this))
    , m_quiet(new QTimer(this))
{
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(QuietMs);
    connect(m_quiet, &QTimer::timeout, this, &TWorkFolderWatcher::Check);
    // Restarting the timer on each notification delays Check until QuietMs passes with no new
    // notification.
    const auto changed = [this] { m_quiet->start(); };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, changed);
}

void TWorkFolderWatcher::Watch(const QString &folder, const QStringList &fileNames)
{
    // A new folder drops all stamps. The same folder keeps them, so a change that happened since
    // the last Check is still reported.
    if (folder != m_folder)
        m_stamps.clear();
    m_folder = folder;
    QHash<QString, TFileStamp> stamps;
    for (const QString &name : fileNames)
        stamps.insert(name, m_stamps.value(name, StampOf(folder + name)));
    m_stamps = stamps;

    QStringList paths;
    // With an empty or missing folder, `paths` stays empty and every existing watch is removed
    // below.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        paths << folder;
        for (const QString &name : fileNames)
            if (QFileInfo(folder + name).isFile())
                paths << folder + name;
    }
    // Diffing against the current watches avoids adding paths twice or removing paths that are
    // still wanted.
    const QStringList old = m_watcher->files() + m_watcher->directories();
    QStringList gone;
    for (const QString &path : old)
        if (!paths.contains(path))
            gone << path;
    if (!gone.isEmpty())
        m_watcher->removePaths(gone);
    QStringList added;
    for (const QString &path : std::as_const(paths))
        if (!old.contains(path))
            added << path;
    if (!added.isEmpty())
        m_watcher->addPaths(added);
}

void TWorkFolderWatcher::Check()
{
    QStringList changed;
    for (auto it = m_stamps.begin(); it != m_stamps.end(); ++it) {
        const QString path = m_folder + it.key();
        const TFileStamp now = StampOf(path);
        // The stored stamp is updated so the same change is reported only once.
        if (!SameStamp(now, it.value())) {
            changed << it.key();
            it.value() = now;
        }
        // A file written anew under its name is a new file to the system.
        if (now.Exists && !m_watcher->files().contains(path))
            m_watcher->addPath(path);
    }
    if (!changed.isEmpty()) {
        // Sorting gives a stable order, since QHash iteration order is not defined.
        changed.sort();
        emit FilesChanged(changed);
    }
}
