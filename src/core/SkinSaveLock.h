#pragma once

#include <QLockFile>
#include <QString>

// One writer at a time for a skin: every save (and the recovery that a load
// runs first) holds this lock, a file ".Skin.msf.tavrelle-lock" beside the
// skin file. A lock left by a process that died is taken over; one held by a
// running program is waited for a short while, then the caller gives up with
// a message instead of mixing two saves.
class TSkinSaveLock
{
public:
    explicit TSkinSaveLock(const QString &skinFile);
    TSkinSaveLock(const TSkinSaveLock &) = delete;
    TSkinSaveLock &operator=(const TSkinSaveLock &) = delete;

    // How long a save waits for another one to finish.
    static constexpr int WaitMilliseconds = 3000;

    // False, with the reason in ErrorString(), when the lock stays taken or
    // cannot be made (a read-only folder).
    bool Acquire(int waitMilliseconds = WaitMilliseconds);
    bool IsHeld() const { return m_lock.isLocked(); }

    static QString PathFor(const QString &skinFile);
    QString ErrorString() const { return m_error; }

private:
    QString m_skinFile;
    QLockFile m_lock;
    QString m_error;
};
