/*
 * File helpers for tests: they read and write whole files, and take a snapshot of a folder tree to
 * compare before and after an operation.
 */
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QByteArray ReadFileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileBytes(const QString &fileName, const QByteArray &bytes)
{
    // A folder that cannot be created shows up as a failed open just below.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    // Returns true only when every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QMap<QString, QByteArray> Snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    // Hidden and system entries are included so that no file is missed; without FollowSymlinks the
    // walk does not descend through links.
    QDirIterator it(folder,
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        // Keys are relative to the folder and QMap keeps them sorted, so two snapshots compare
        // equal regardless of walk order.
        const QString name = QDir(folder).relativeFilePath(entry.filePath());
        // The link test comes first, so a link to a folder is recorded by its target rather than
        // as a folder.
        if (entry.isSymLink())
            entries.insert(name, "link to " + entry.symLinkTarget().toUtf8());
        else if (entry.isDir())
            entries.insert(name, "folder");
        else
            entries.insert(name, ReadFileBytes(entry.filePath()));
    }
    return entries;
}

} // namespace testsupport
