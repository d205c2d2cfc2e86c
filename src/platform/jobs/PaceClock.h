#pragma once
// The clock of a report pace: whether an interval has passed since the last
// report went. Plain and thread-free, for a worker that decides itself when
// to report (its reports each wake the owner's thread); on the owner's
// thread ReportPace adds the holding back and the release.

#include <chrono>

class PaceClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit PaceClock(std::chrono::milliseconds interval) : interval_(interval) {}

    // True before the first report and once the interval has passed.
    bool due() const { return !started_ || sinceLast() >= interval_; }
    // The time since the last report; the longest there is before the first.
    Clock::duration sinceLast() const { return started_ ? Clock::now() - last_ : Clock::duration::max(); }
    Clock::duration untilDue() const { return due() ? Clock::duration::zero() : interval_ - sinceLast(); }
    // A report went now.
    void went()
    {
        last_ = Clock::now();
        started_ = true;
    }
    // Forgets the last report: the next is due at once.
    void reset() { started_ = false; }

private:
    std::chrono::milliseconds interval_;
    Clock::time_point last_{};
    bool started_ = false;
};
