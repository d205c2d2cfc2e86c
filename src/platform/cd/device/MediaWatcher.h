#pragma once
// Watches one drive for a disc going in or out (or being replaced, or the
// tray moving) by polling its probe stamp on the owner's thread. The drive
// is a grabber's CdDrive or any probe of the same kind (a recorder's). While held
// (a read runs) it does not look; a change made meanwhile is reported once
// the hold ends. Each change of the stamp gives one changed signal.

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>

class CdDrive;

class MediaWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 200;

    explicit MediaWatcher(QObject* parent = nullptr);

    // A cheap look at the tray: empty without a disc, otherwise a stamp that
    // changes when another disc goes in.
    using Probe = std::function<QByteArray()>;

    // Watches drive (null: none) from its present state on.
    void watch(CdDrive* drive);
    void watch(Probe probe);
    // Takes the drive's present state as seen, so that a change made by the
    // owner itself (a read of the disc) is not reported again.
    void rebase();
    void hold(bool held);
    bool held() const { return held_; }

signals:
    void changed(bool discIn);

private:
    void poll();

    QTimer timer_;
    Probe probe_;
    QByteArray stamp_;
    bool held_ = false;
};
