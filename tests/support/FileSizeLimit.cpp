/*
 * On POSIX, caps RLIMIT_FSIZE for this process while an object lives, or for a child before it
 * starts, with SIGXFSZ ignored. Elsewhere every member does nothing and Supported reports false.
 */
#include "FileSizeLimit.h"

#include <QProcess>

#include <algorithm>

#if defined(Q_OS_UNIX)
#include <csignal>
#include <sys/resource.h>
#endif

namespace testsupport {

#if defined(Q_OS_UNIX)

namespace {

// Ignored rather than fatal: the write fails with EFBIG and the program
// under test must notice.
bool SetLimit(rlim_t bytes, rlim_t *old)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return false;
    if (old)
        *old = limit.rlim_cur;
    // The soft limit is kept at or below the hard limit, since raising it above rlim_max fails
    // without privileges.
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

} // namespace

bool FileSizeLimit::Supported()
{
    return true;
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    rlim_t old = 0;
    // m_active holds only when setrlimit succeeded, so the destructor restores only a limit it
    // actually changed.
    m_active = SetLimit(rlim_t(bytes), &old);
    m_oldLimit = quint64(old);
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        SetLimit(rlim_t(m_oldLimit), nullptr);
}

void FileSizeLimit::ApplyToChild(QProcess &process, qint64 bytes)
{
    // The modifier runs inside the child after fork and before exec, so only the child gets the
    // limit.
    process.setChildProcessModifier([bytes] { SetLimit(rlim_t(bytes), nullptr); });
}

#else

bool FileSizeLimit::Supported()
{
    return false;
}

FileSizeLimit::FileSizeLimit(qint64) { }

FileSizeLimit::~FileSizeLimit() { }

void FileSizeLimit::ApplyToChild(QProcess &, qint64) { }

#endif

} // namespace testsupport
