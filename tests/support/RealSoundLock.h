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
        file_.lock();
    }

private:
    QLockFile file_;
};
