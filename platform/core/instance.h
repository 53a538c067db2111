#pragma once
// One running copy per program and user.
//
// The lock is an advisory lock (flock) on a file in the user's runtime folder ($XDG_RUNTIME_DIR when it
// is a private folder of this user, else the private folder <tmp>/zolvano-<uid>). The system drops the
// lock when the holding process ends in any way, so a copy that crashed never blocks the next start;
// the lock file itself may stay behind and does no harm.
#include <QString>

namespace plat {

class InstanceLock {
public:
    // The lock of `programName` (e.g. "zv"); `lockFolder` overrides the folder (tests).
    explicit InstanceLock(const QString& programName, const QString& lockFolder = {});
    ~InstanceLock(); // releases a held lock
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock without waiting. True when this object holds it (also when it held it already);
    // false when another copy of the program (or another InstanceLock object) holds it. When the lock
    // file cannot be made at all, the start is not refused: the result is true and isHeld() stays false.
    bool tryAcquire();

    // Gives the lock up (nothing happens when it is not held).
    void release();

    bool isHeld() const { return m_fd >= 0; }
    QString lockFilePath() const { return m_path; }

    // The folder the locks live in when none is given.
    static QString defaultLockFolder();

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace plat
