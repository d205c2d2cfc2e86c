#pragma once
// The virtual clock of the null output and input devices. It follows real time
// (ticks of about 10 ms while a null device runs), so that the program behaves
// on it as on a sound card. Tests switch it to manual and move it themselves,
// which makes them quick and independent of the machine's speed:
//     NullAudioClock::SetManual(true);
//     NullAudioClock::Advance(20);          // 20 ms of virtual time
//     QCoreApplication::processEvents();    // the devices' events arrive
// Advance delivers the time in ticks of at most 5 ms, so the devices refill
// their buffers as they would in real time.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class NullAudioClock : public QObject {
    Q_OBJECT
public:
    static NullAudioClock& Instance();

    static void SetManual(bool manual);
    static bool IsManual();
    static void Advance(int milliseconds);

    // Devices say when they run, so that the real-time ticks stop when idle.
    void addUser();
    void removeUser();

signals:
    // The virtual time moved on by elapsedMicroseconds.
    void ticked(qint64 elapsedMicroseconds);

private:
    NullAudioClock();
    void followRealTime();
    void updateTimer();

    QTimer timer_;
    QElapsedTimer wall_;
    qint64 wallDelivered_ = 0;
    bool manual_ = false;
    int users_ = 0;
};
