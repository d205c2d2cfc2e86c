// The ripper window's rip: grabbing the checked tracks into named files of
// the output folder, the progress and retries, cancel, and the tags of each
// ripped file.

#include "ripper/RipfrmMain.h"

void RipfrmMain::RipCheckedTracks_Click() {}

void RipfrmMain::CancelRip_Click() {}

void RipfrmMain::AudioCDGrabber2_OperationProgress(double) {}

void RipfrmMain::AudioCDGrabber2_GrabRetry(int16_t, int32_t) {}

void RipfrmMain::SetCDDB(const QString&, const QString&) {}
