#pragma once
// The tests of the real sound path share one null sink: two of them playing
// at once would hear each other's tones. Each holds this lock (one per sound
// server, across the test processes that ctest runs side by side) while it
// uses the sink.

#include <QDir>
#include <QLockFile>

class RealSoundLock {
public:
    RealSoundLock()
        : file_(QDir::temp().filePath(QStringLiteral("tunemill-real-sound-%1.lock")
                                          .arg(qHash(qEnvironmentVariable("PULSE_SERVER")))))
    {
        // A holder on a loaded machine may keep the sink longer than the
        // default 30 s after which a lock counts as stale; a lock whose
        // process ended is still taken over.
        file_.setStaleLockTime(0);
        file_.lock();
    }

private:
    QLockFile file_;
};
