#pragma once

#include <QThread>

// The program's only background thread: every 10 ms it hands a trim of the
// process's working set to the GUI thread (the thread of the application
// object) and waits until it has run.
//
// Stopping: Stop() asks the loop to end; it ends after at most one more trim
// and one more 10 ms sleep, and a started thread then frees itself. When the
// application's event loop quits, or the application object is destroyed,
// the thread is stopped and waited for. The GUI
// thread must not block in wait() on a running TOrvMM (the thread may be
// waiting for the GUI thread to run its trim): use StopAndWait(), which runs
// that trim while it waits.
class TOrvMM : public QThread
{
    Q_OBJECT
public:
    // Starts at once when `launch` is true; frees itself when it ends.
    explicit TOrvMM(bool launch);
    ~TOrvMM() override;

    // True when the thread was created without starting (not `launch`).
    bool Launched() const { return m_launched; }
    // How many trims the GUI thread has run for TOrvMM threads (for tests).
    static int TrimCount();
    // Gives memory back to the system: malloc_trim on glibc, the working-set
    // call on Windows, nothing elsewhere.
    static void TrimWorkingSet();

    // The terminate request: the loop ends at its next test.
    void Stop();
    // Stop(), then waits up to `timeoutMs` for the loop to end while running
    // the trims it hands over. Call it from the GUI thread only. True when
    // the loop has ended (the object then deletes itself later, once the
    // event loop runs).
    bool StopAndWait(int timeoutMs);

protected:
    void run() override;

private:
    bool m_launched;
};
