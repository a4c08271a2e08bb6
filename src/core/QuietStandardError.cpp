/*
 * Points descriptor 2 at the null device and keeps a duplicate of the original, which the
 * destructor puts back.
 */
#include "core/QuietStandardError.h"

#include <QtGlobal>

#include <cstdio>
#include <fcntl.h>

#if defined(Q_OS_WIN)
#include <io.h>
#define TAVRELLE_DUP _dup
#define TAVRELLE_DUP2 _dup2
#define TAVRELLE_CLOSE _close
#define TAVRELLE_OPEN _open
constexpr const char *NullDevice = "NUL";
#else
#include <unistd.h>
#define TAVRELLE_DUP ::dup
#define TAVRELLE_DUP2 ::dup2
#define TAVRELLE_CLOSE ::close
#define TAVRELLE_OPEN ::open
constexpr const char *NullDevice = "/dev/null";
#endif

TQuietStandardError::TQuietStandardError()
{
    if (qEnvironmentVariableIsSet("TAVRELLE_VERBOSE"))
        return;
    // Text buffered before silencing still reaches the real stream.
    std::fflush(stderr);
    const int null = TAVRELLE_OPEN(NullDevice, O_WRONLY);
    if (null < 0)
        return;
    m_saved = TAVRELLE_DUP(2);
    // If the redirect fails, m_saved goes back to -1 so the destructor restores nothing.
    if (m_saved >= 0 && TAVRELLE_DUP2(null, 2) < 0) {
        TAVRELLE_CLOSE(m_saved);
        m_saved = -1;
    }
    TAVRELLE_CLOSE(null);
}

TQuietStandardError::~TQuietStandardError()
{
    if (m_saved < 0)
        return;
    // Text buffered while silenced is flushed to the null device, not the restored stream.
    std::fflush(stderr);
    TAVRELLE_DUP2(m_saved, 2);
    TAVRELLE_CLOSE(m_saved);
}
