#include "core/SkinSaveLock.h"

#include "i18n/LangConsts.h"

#include <QDir>
#include <QFileInfo>

QString TSkinSaveLock::PathFor(const QString &skinFile)
{
    const QFileInfo file(skinFile);
    return file.absolutePath() + QStringLiteral("/.") + file.fileName()
        + QStringLiteral(".tavrelle-lock");
}

TSkinSaveLock::TSkinSaveLock(const QString &skinFile)
    : m_skinFile(skinFile)
    , m_lock(PathFor(skinFile))
{
    // A save of a large skin may take a while: only a lock whose process is
    // gone counts as stale, never one that is merely old.
    m_lock.setStaleLockTime(0);
}

bool TSkinSaveLock::Acquire(int waitMilliseconds)
{
    m_error.clear();
    if (m_lock.tryLock(waitMilliseconds))
        return true;
    const QString file = QDir::toNativeSeparators(QFileInfo(m_skinFile).absoluteFilePath());
    if (m_lock.error() == QLockFile::LockFailedError)
        m_error = MsgSkinBeingSaved + file;
    else
        m_error = MsgCannotWriteFile + QDir::toNativeSeparators(PathFor(m_skinFile));
    return false;
}
