#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// A work folder that belongs to one running program. Every running editor
// (and every run of tavrelle-cli) keeps its working copies of a skin's images
// in a folder of its own below a shared root, "<root>/editor-XXXXXX/", owned
// through the lock file "editor-XXXXXX.lock" beside it for as long as the
// program runs. Starting another program never touches a folder whose lock
// is held; a folder whose owner is gone (the program died or was killed) is
// removed by the next program that starts on the same root, together with
// anything else an older version left in the root.
class TWorkFolderLease
{
public:
    TWorkFolderLease(const QString &root, const QString &prefix);
    // Removes the folder and gives up the lock.
    ~TWorkFolderLease();
    TWorkFolderLease(const TWorkFolderLease &) = delete;
    TWorkFolderLease &operator=(const TWorkFolderLease &) = delete;

    // False when the root cannot be written; the reason is in ErrorString().
    bool IsValid() const { return !m_folder.isEmpty(); }
    // The folder, with a trailing "/"; empty when not valid.
    QString Path() const { return m_folder; }
    QString ErrorString() const { return m_error; }

    // Removes every entry of the root that no running program owns: lease
    // folders whose lock can be taken, and whatever else lies there.
    static void RemoveAbandoned(const QString &root);

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};
