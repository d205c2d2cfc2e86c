#pragma once
// A CD writer of the machine on libburn. libburn is initialised once, with
// its messages queued for our error texts and never printed; only drives
// that write CD-R or CD-RW are taken. A device that the system will not let
// us open or grab is denied.
//
// Write modes: track at once is libburn's TAO, session and disc at once its
// SAO (one session written in one go; disc at once always closes the disc).
// Manual methods: 1 raw writing (RAW96R), 4 no power calibration (OPC off);
// libburn always writes with forced unit access off and synchronises the
// cache itself, so methods 2 and 3 write as the automatic method does.
//
// The tray: libburn holds the device for itself while it has grabbed it, and
// keeps the tray locked meanwhile. The tray commands let libburn's grab go
// and use the grabber's drive commands on the device (CdRealDrive.h); the
// next look at the disc grabs it again, which also closes the tray. The
// media probe is the grabber's too.
//
// libburn refuses audio tracks on its stdio: pseudo-drives, so this path
// runs only on a real recorder. The scan's drive list stays valid until the
// next scan; one writer scans at a time.

#include "CdRecorder.h"
#include "platform/cd/device/CdRealDrive.h"

struct CdRecorderScan;

namespace burn {
struct burn_drive;
}

class LibburnRecorder : public CdRecorder {
public:
    LibburnRecorder(burn::burn_drive* drive, const RecorderIdentity& identity);
    ~LibburnRecorder() override;

    RecorderIdentity identity() const override { return identity_; }
    RecorderDisc readDisc() override;
    QByteArray probe() override;
    RecorderResult write(const BurnImage& image, const WriteSettings& settings, RecorderMonitor& monitor) override;
    RecorderResult erase(bool quick, RecorderMonitor& monitor) override;
    bool openTray(QString& error) override;
    bool closeTray(QString& error) override;
    bool lockTray(bool locked, QString& error) override;
    void release() override;

private:
    bool grab(bool load, QString& error);
    void letGo();

    burn::burn_drive* drive_;
    CdRealDrive device_;
    RecorderIdentity identity_;
    bool grabbed_ = true;
};

// Appends the machine's CD writers, and the devices denied to us, to scan.
void ScanLibburnRecorders(CdRecorderScan& scan);
