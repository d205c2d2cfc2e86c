/*
 * Polls a CdDrive's probe stamp on a timer and emits changed, with whether a disc is in, each time
 * the stamp differs from the last one seen. While held no poll looks, and ending the hold polls at
 * once, so a change made meanwhile is reported.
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
    drive_ = drive;
    rebase();
    if (drive_)
        timer_.start();
    else
        timer_.stop();
}

void MediaWatcher::rebase()
{
    stamp_ = drive_ ? drive_->probe() : QByteArray();
}

void MediaWatcher::hold(bool held)
{
    held_ = held;
    if (!held_ && drive_)
        QTimer::singleShot(0, this, &MediaWatcher::poll);
}

void MediaWatcher::poll()
{
    if (held_ || !drive_)
        return;
    const QByteArray stamp = drive_->probe();
    if (stamp == stamp_)
        return;
    stamp_ = stamp;
    emit changed(!stamp.isEmpty());
}
