#include "core/OrvMM.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <atomic>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::atomic<int> Trims { 0 };

constexpr int TrimPeriodMs = 10;

} // namespace

TOrvMM::TOrvMM(bool launch)
    : m_launched(!launch)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // The loop must be over before the application object it calls into goes.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { StopAndWait(1000); });
    if (launch)
        start();
}

int TOrvMM::TrimCount()
{
    return Trims.load();
}

void TOrvMM::TrimWorkingSet()
{
#if defined(Q_OS_WIN)
    // (-1, -1) asks the system to take as many pages out of the working set
    // as it can.
    SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
#elif defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void TOrvMM::Stop()
{
    requestInterruption();
}

bool TOrvMM::StopAndWait(int timeoutMs)
{
    Stop();
    const QDeadlineTimer deadline(timeoutMs);
    while (!wait(QDeadlineTimer(TrimPeriodMs))) {
        // The loop may be blocked until this thread runs its trim.
        if (QCoreApplication *app = QCoreApplication::instance())
            QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
        if (deadline.hasExpired())
            return isFinished();
    }
    return true;
}

void TOrvMM::run()
{
    while (!isInterruptionRequested()) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            break; // no GUI thread to hand the trim to
        // When the application object goes away first, the pending call is
        // dropped and this wait ends with it.
        QMetaObject::invokeMethod(
            app,
            [] {
                TrimWorkingSet();
                ++Trims;
            },
            Qt::BlockingQueuedConnection);
        msleep(TrimPeriodMs);
    }
}
