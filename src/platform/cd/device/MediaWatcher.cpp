/*
 * Polls a probe function on a timer and emits changed whenever its stamp differs from the last one
 * seen, true when the new stamp is non-empty. A hold skips polls, and ending it polls on the next
 * event-loop turn, so a change made meanwhile comes out once.
 */
#include "MediaWatcher.h"

#include "CdDrive.h"

MediaWatcher::MediaWatcher(QObject* parent) : QObject(parent)
{
    timer_.setInterval(PollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &MediaWatcher::poll);
}

void MediaWatcher::watch(CdDrive* drive)
{
    // A drive is wrapped in a probe that calls it; null gives an empty probe, which stops the
    // timer.
    watch(drive ? Probe([drive] { return drive->probe(); }) : Probe());
}

void MediaWatcher::watch(Probe probe)
{
    probe_ = std::move(probe);
    rebase();
    if (probe_)
        timer_.start();
    else
        timer_.stop();
}

void MediaWatcher::rebase()
{
    stamp_ = probe_ ? probe_() : QByteArray();
}

void MediaWatcher::hold(bool held)
{
    held_ = held;
    if (!held_ && probe_)
        QTimer::singleShot(0, this, &MediaWatcher::poll);
}

void MediaWatcher::poll()
{
    if (held_ || !probe_)
        return;
    const QByteArray stamp = probe_();
    if (stamp == stamp_)
        return;
    stamp_ = stamp;
    emit changed(!stamp.isEmpty());
}
