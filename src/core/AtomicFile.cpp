#include "core/AtomicFile.h"

#include "i18n/LangConsts.h"

#include <QDir>

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace {

// Asks the system to put the file's bytes on the disk, so that a device that
// reports a full disk or an error only then does so before the old file is
// replaced. A file that cannot be synced at all (not a disk file) is fine.
bool SyncToDisk(QFileDevice &file, QString &reason)
{
    const int handle = file.handle();
    if (handle < 0)
        return true;
#if defined(Q_OS_UNIX)
    int result;
    do {
        result = ::fsync(handle);
    } while (result != 0 && errno == EINTR);
    if (result == 0 || errno == EINVAL || errno == ENOTSUP)
        return true;
#elif defined(Q_OS_WIN)
    if (::_commit(handle) == 0)
        return true;
#else
    return true;
#endif
    reason = qt_error_string(errno);
    return false;
}

} // namespace

TAtomicFile::TAtomicFile(const QString &fileName)
    : m_fileName(fileName)
    , m_file(fileName)
{
}

TAtomicFile::~TAtomicFile()
{
    Cancel();
}

bool TAtomicFile::Fail(const QString &reason)
{
    m_error = MsgCannotWriteFile + QDir::toNativeSeparators(m_fileName) + QStringLiteral(" (")
        + reason + u')';
    m_file.cancelWriting();
    m_written = false;
    return false;
}

bool TAtomicFile::Write(const QByteArray &bytes)
{
    m_written = false;
    m_error.clear();
    if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly))
        return Fail(m_file.errorString());
    if (m_file.write(bytes) != bytes.size())
        return Fail(m_file.errorString());
    // The bytes may still sit in Qt's buffer: a full disk shows only here.
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError)
        return Fail(m_file.errorString());
    QString reason;
    if (!SyncToDisk(m_file, reason))
        return Fail(reason);
    m_written = true;
    return true;
}

bool TAtomicFile::Commit()
{
    if (!m_written) {
        if (m_error.isEmpty())
            m_error = MsgCannotWriteFile + QDir::toNativeSeparators(m_fileName);
        return false;
    }
    m_written = false;
    if (!m_file.commit()) {
        m_error = MsgCannotReplaceFile + QDir::toNativeSeparators(m_fileName) + QStringLiteral(" (")
            + m_file.errorString() + u')';
        return false;
    }
    m_committed = true;
    return true;
}

void TAtomicFile::Cancel()
{
    if (!m_committed && m_file.isOpen())
        m_file.cancelWriting();
    m_written = false;
}

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error)
{
    TAtomicFile file(fileName);
    const bool ok = file.Write(bytes) && file.Commit();
    if (!ok && error)
        *error = file.ErrorString();
    return ok;
}
