#pragma once
// A CUE/BIN image shown as a CD drive (TUNEMILL_CD_DRIVES). The disc is in
// while the cue exists and the tray is closed; creating, removing or
// replacing the cue changes the probe stamp. The image is read through
// libcdio's BIN/CUE driver, so the readers above run the same code as on a
// real drive; CueSheetCheck.h gives the limits and the test lines (slow
// reads, failing sectors) that this drive plays.
//
// Failing sectors: a read that covers a failing sector fails while that
// sector has failures left; each read of that sector alone uses one up. A
// reader that retries sector by sector therefore sees exactly `count` failed
// single reads. Reading the disc again (readDisc) restores the counts.
//
// An image recorder's folder (DiscCommit.h) is read under its lock, after a
// commit a kill interrupted is completed, so the drive reads the disc the
// recorder holds.
//
// Byte order: the cue's FILE line gives it (BINARY little-endian, MOTOROLA
// big-endian); readAudio hands on little-endian samples either way.
//
// OpenTray empties the tray until CloseTray; LockTray makes OpenTray fail.

#include "CueSheetCheck.h"
#include "platform/cd/device/CdDrive.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

class CdImageDrive : public CdDrive {
public:
    explicit CdImageDrive(const QString& cuePath);
    ~CdImageDrive() override;

    CdDriveIdentity identity() const override;
    QByteArray probe() override;
    bool readDisc(CdDisc& disc, QString& error) override;
    CdIo_t* handle() override { return cdio_; }
    CdReadResult readAudio(int32_t first, int count, uint8_t* buffer) override;
    bool openTray(QString& error) override;
    bool closeTray(QString& error) override;
    bool lockTray(bool locked, QString& error) override;
    void release() override;

    bool trayOpen() const { return trayOpen_; }
    bool trayLocked() const { return trayLocked_; }

private:
    bool discIn() const;
    void completeCommit();
    void pace(int sectors);

    QString cuePath_;
    std::atomic<bool> trayOpen_{false};
    std::atomic<bool> trayLocked_{false};
    CdIo_t* cdio_ = nullptr;

    std::mutex faultsMutex_;
    std::map<int32_t, int> failuresLeft_;  // LSN -> failures left (-1: always)
    double speed_ = 0;
    bool bigEndianBin_ = false;
    std::chrono::steady_clock::time_point paceNext_{};
};
