#pragma once
// Real time in steps: each step() gives the microseconds since the previous
// one (or since start), so that a sum of steps never drifts from the wall clock.

#include <QElapsedTimer>

class StepClock {
public:
    void start()
    {
        timer_.start();
        delivered_ = 0;
    }
    qint64 step()
    {
        const qint64 now = timer_.nsecsElapsed() / 1000;
        const qint64 elapsed = now - delivered_;
        delivered_ = now;
        return elapsed;
    }

private:
    QElapsedTimer timer_;
    qint64 delivered_ = 0;
};
