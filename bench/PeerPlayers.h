#pragma once
// Well-known players measured beside Tunemill in the same run where they are
// installed (scripts/install-deps.sh --bench). Each runs in a private home
// made here, so that the user's own settings are never read or changed.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

struct PeerPlayer {
    QString name;
    QString program;
};

// The peers found on PATH: audacious and qmmp.
std::vector<PeerPlayer> InstalledPeerPlayers();

// A peer playing one file through the sound server of PULSE_SERVER with its
// equalizer on and its skinned main window, spectrum display included,
// showing on DISPLAY; ended when this goes.
class PeerPlayback {
public:
    PeerPlayback(const PeerPlayer& peer, const QString& file);
    ~PeerPlayback();
    PeerPlayback(const PeerPlayback&) = delete;
    PeerPlayback& operator=(const PeerPlayback&) = delete;

    bool running() const;
    qint64 processId() const;

private:
    void start(const QStringList& arguments);
    void end();

    PeerPlayer peer_;
    QTemporaryDir home_;
    std::unique_ptr<QProcess> process_;
};

// CPU seconds the process pid has used so far, user and system, all its
// threads; negative when it cannot be read.
double OtherProcessCpuSeconds(qint64 pid);
