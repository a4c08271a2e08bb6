#include "core/OrvMM.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <atomic>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::atomic<int> Trims { 0 };

constexpr int TrimPeriodMs = 10;
constexpr int ShutdownWaitMs = 2000;

// The threads not yet deleted (touched by the GUI thread only).
QSet<TOrvMM *> &LiveThreads()
{
    static QSet<TOrvMM *> threads;
    return threads;
}

void StopLiveThreads()
{
    const QSet<TOrvMM *> threads = LiveThreads();
    for (TOrvMM *thread : threads)
        thread->StopAndWait(ShutdownWaitMs);
}

} // namespace

TOrvMM::TOrvMM(bool launch)
    : m_launched(!launch)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    // The loop must be over before the application object it calls into goes:
    // when the event loop quits, or else when the application object is
    // destroyed (a program that never ran its event loop).
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { StopAndWait(ShutdownWaitMs); });
        static QCoreApplication *routineAddedFor = nullptr;
        if (routineAddedFor != app) {
            qAddPostRoutine(StopLiveThreads);
            routineAddedFor = app;
        }
    }
    LiveThreads().insert(this);
    if (launch)
        start();
}

TOrvMM::~TOrvMM()
{
    LiveThreads().remove(this);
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
