#pragma once

#include <QtGlobal>

class QProcess;

namespace testsupport {

// A full disk without mounting anything: the system's limit on the size of
// the files a process writes (RLIMIT_FSIZE, with SIGXFSZ ignored so that a
// write past it fails with "File too large" instead of ending the process).
// POSIX only; elsewhere Supported() is false and the limits do nothing.
class FileSizeLimit
{
public:
    static bool Supported();

    // Limits this process while the object lives; the old limit comes back
    // afterwards. Writes that would make any file larger than `bytes` fail.
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Limits a child process that is about to be started.
    static void ApplyToChild(QProcess &process, qint64 bytes);

private:
    quint64 m_oldLimit = 0;
    bool m_active = false;
};

} // namespace testsupport
