#pragma once
// Finding the drives: the machine's CD/DVD devices (unless
// TUNEMILL_REAL_DRIVES=0), then the image drives of TUNEMILL_CD_DRIVES
// (cue paths separated by ':'; an entry beginning with '!' is a drive that
// fails to open). A device that the system refuses to open for us (EACCES,
// EPERM, EBUSY) is denied: listed, not used. The grabber and the writer scan
// alike.

#include "CdDrive.h"

#include <QStringList>

#include <memory>
#include <vector>

struct CdDriveScan {
    std::vector<std::unique_ptr<CdDrive>> drives;
    QStringList denied;   // device paths, in scan order
};

CdDriveScan ScanCdDrives();

// "/dev/sr1, /dev/sr2"; "" for none.
QString DeniedDrivesText(const QStringList& denied);

// True when an errno of open() means the drive is there but not ours to use.
bool IsDeniedOpenError(int error);
