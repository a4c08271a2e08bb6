#pragma once

#include <QThread>

// The program's only background thread: every 10 ms it hands a trim of the
// process's working set to the GUI thread and waits until it has run.
class TOrvMM : public QThread
{
    Q_OBJECT
public:
    // Starts at once when `launch` is true; frees itself when it ends.
    explicit TOrvMM(bool launch);

    bool Launched() const { return m_launched; }
    // How many trims the GUI thread has run (for tests).
    static int TrimCount();
    // Gives memory back to the system: malloc_trim on glibc, the working-set
    // call on Windows, nothing elsewhere.
    static void TrimWorkingSet();

protected:
    void run() override;

private:
    bool m_launched;
};
