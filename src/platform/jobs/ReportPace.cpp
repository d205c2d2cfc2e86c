/*
 * Paces reports on the owner's thread. offer() lets a due report go and restarts the clock. A
 * report that is not yet due is marked held and arms one timer for the rest of the interval, and
 * ended() then calls release once. flush, drop and reset act on the held report and the clock.
 */
#include "platform/jobs/ReportPace.h"

#include <algorithm>

ReportPace::ReportPace(int intervalMs, std::function<void()> release)
    : release_(std::move(release)), clock_(std::chrono::milliseconds(std::max(1, intervalMs)))
{
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { ended(); });
}

bool ReportPace::offer()
{
    if (clock_.due()) {
        went();
        return true;
    }
    held_ = true;
    if (!timer_.isActive()) {
        // Rounded up, so the timer cannot fire before the report is due: 2.3 ms left gives 3 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(clock_.untilDue());
        timer_.start(std::max<std::chrono::milliseconds>(left, std::chrono::milliseconds(1)));
    }
    return false;
}

void ReportPace::went()
{
    timer_.stop();
    held_ = false;
    clock_.went();
}

void ReportPace::flush()
{
    timer_.stop();
    ended();
}

void ReportPace::drop()
{
    timer_.stop();
    held_ = false;
}

void ReportPace::reset()
{
    drop();
    clock_.reset();
}

void ReportPace::ended()
{
    // A report that went or was dropped meanwhile releases nothing.
    if (!held_)
        return;
    held_ = false;
    release_();
}
