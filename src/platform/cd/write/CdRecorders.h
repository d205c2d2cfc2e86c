#pragma once
// Finding the recorders: the machine's CD writers through libburn (unless
// TUNEMILL_REAL_DRIVES=0), then the image recorders of TUNEMILL_BURN_DIR
// (folders separated by ':'; an entry beginning with '!' is a recorder that
// fails to open, as is a folder whose recorder.ini does not read).

#include "CdRecorder.h"

#include <QStringList>

#include <memory>
#include <vector>

struct CdRecorderScan {
    std::vector<std::unique_ptr<CdRecorder>> recorders;
    QStringList denied;     // device paths or folders, in scan order
    QStringList reasons;    // why each was denied, for the error text
};

CdRecorderScan ScanCdRecorders();

// Completes the disc commits that kills interrupted in the image recorders'
// folders and removes the staging folders of killed writes.
void TidyImageRecorderFolders();
