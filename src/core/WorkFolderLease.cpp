#include "core/WorkFolderLease.h"

#include "core/FileServices.h"
#include "core/ProgramSettings.h"
#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

const QString LockSuffix = QStringLiteral(".lock");

QString RandomName(const QString &prefix)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name = prefix;
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(36)]);
    return name;
}

std::unique_ptr<QLockFile> TakeLock(const QString &lockPath)
{
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Only a lock whose program is gone is stale, however old it is.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

void RemoveEntry(const QString &path)
{
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        FullRemoveDir(path, true, false, true);
    else
        QFile::remove(path);
}

} // namespace

TWorkFolderLease::TWorkFolderLease(const QString &root, const QString &prefix)
{
    const QString base = IncludeTrailingPathDelimiter(QDir::cleanPath(root));
    if (!IsSafeWorkDir(base) || !QDir().mkpath(base)) {
        m_error = MsgCannotCreateFolder + QDir::toNativeSeparators(base);
        return;
    }
    RemoveAbandoned(base);
    // The lock comes first: a program starting at the same moment never
    // sees the new folder without its owner.
    for (int attempt = 0; attempt < 20 && !m_lock; ++attempt) {
        const QString name = RandomName(prefix);
        if (QFileInfo::exists(base + name) || QFileInfo::exists(base + name + LockSuffix))
            continue;
        m_lock = TakeLock(base + name + LockSuffix);
        if (m_lock && QDir().mkdir(base + name))
            m_folder = base + name + u'/';
        else
            m_lock.reset();
    }
    if (m_folder.isEmpty())
        m_error = MsgCannotCreateFolder + QDir::toNativeSeparators(base);
}

TWorkFolderLease::~TWorkFolderLease()
{
    if (!m_folder.isEmpty())
        FullRemoveDir(m_folder, true, false, true);
    if (m_lock)
        m_lock->unlock(); // removes the lock file
}

void TWorkFolderLease::RemoveAbandoned(const QString &root)
{
    const QString base = IncludeTrailingPathDelimiter(root);
    if (!IsSafeWorkDir(base))
        return;
    const QDir dir(base);
    const QStringList entries
        = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &name : entries) {
        if (name.endsWith(LockSuffix)) {
            // A lock without its folder: gone with the taking, if nobody holds it.
            const QString folder = name.chopped(LockSuffix.size());
            if (!entries.contains(folder)) {
                if (auto lock = TakeLock(base + name))
                    lock->unlock();
            }
            continue;
        }
        const QString lockPath = base + name + LockSuffix;
        if (!QFileInfo::exists(lockPath)) {
            RemoveEntry(base + name); // left by an older version, or by a lock's removal
            continue;
        }
        if (auto lock = TakeLock(lockPath)) {
            RemoveEntry(base + name);
            lock->unlock();
        }
    }
}
