#pragma once
// A CD/DVD device of the machine (/dev/sr0, ...) on libcdio. The tray state
// comes from the kernel's drive status; the disc kind from libcdio's disc
// mode and, for CDs, the MMC profile. libcdio gives the start of the last
// session only, so a disc shows at most two sessions: the tracks before that
// start, and those from it on. Audio is taken as little-endian: libcdio
// hands CD audio in the drive's usual little-endian order, and paranoia is
// told so (ParanoiaSession).

#include "CdDrive.h"

class CdRealDrive : public CdDrive {
public:
    explicit CdRealDrive(const CdDriveIdentity& identity);
    ~CdRealDrive() override;

    CdDriveIdentity identity() const override { return identity_; }
    QByteArray probe() override;
    bool readDisc(CdDisc& disc, QString& error) override;
    CdIo_t* handle() override { return cdio_; }
    CdReadResult readAudio(int32_t first, int count, uint8_t* buffer) override;
    bool openTray(QString& error) override;
    bool closeTray(QString& error) override;
    bool lockTray(bool locked, QString& error) override;
    void release() override;

private:
    bool discIn() const;

    CdDriveIdentity identity_;
    CdIo_t* cdio_ = nullptr;
    bool locked_ = false;
};
