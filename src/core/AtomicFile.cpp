#include "core/AtomicFile.h"

#include "i18n/LangConsts.h"

#include <QDir>
#include <QFile>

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

namespace {

// Opens a new file for WriteNewFileSynced and CopyToNewFileSynced.
bool OpenNewFile(QFile &file, QString *reason)
{
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

// Flushes, syncs and closes a file written by those two; on failure the
// file goes, so that nothing short is left behind.
bool FinishNewFile(QFile &file, bool written, QString *reason)
{
    QString why;
    const bool ok
        = written && file.flush() && file.error() == QFileDevice::NoError && SyncToDisk(file, why);
    if (!ok && reason)
        *reason = why.isEmpty() ? file.errorString() : why;
    file.close();
    if (!ok)
        file.remove();
    return ok;
}

} // namespace

bool WriteNewFileSynced(const QString &fileName, const QByteArray &bytes, QString *reason)
{
    QFile file(fileName);
    return OpenNewFile(file, reason)
        && FinishNewFile(file, file.write(bytes) == bytes.size(), reason);
}

bool CopyToNewFileSynced(const QString &source, const QString &fileName, QString *reason)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = input.errorString();
        return false;
    }
    QFile file(fileName);
    if (!OpenNewFile(file, reason))
        return false;
    // In pieces: an image may be large.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    bool written = true;
    for (qint64 got; written && (got = input.read(buffer.data(), buffer.size())) != 0;)
        written = got > 0 && file.write(buffer.constData(), got) == got;
    if (input.error() != QFileDevice::NoError) {
        FinishNewFile(file, false, nullptr);
        if (reason)
            *reason = input.errorString();
        return false;
    }
    if (!FinishNewFile(file, written, reason))
        return false;
    // As a copy by the system would, the new file may be read and written
    // by whoever could the source.
    file.setPermissions(input.permissions());
    return true;
}

bool WriteFileAtomically(const QString &fileName, const QByteArray &bytes, QString *error)
{
    TAtomicFile file(fileName);
    const bool ok = file.Write(bytes) && file.Commit();
    if (!ok && error)
        *error = file.ErrorString();
    return ok;
}
