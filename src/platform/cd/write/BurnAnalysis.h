#pragma once
// The analysis before a write: every track decoded by AudioFile2, brought
// to CD audio (44,100 Hz, 16-bit stereo) by PcmConverter, padded to whole
// sectors (at least 300) and put into one BIN with its cue sheet in a
// temporary folder. At track at once each later track has 150 silent
// sectors before it. The folder is a work folder of ours (OwnedTemporaries.h),
// by default in OpenPrivateWorkFolder(), never in the shared temporary folder
// where other users can plant entries. Runs on a job's worker thread; the
// BIN is written on a thread of its own meanwhile.

#include "CdRecorder.h"
#include "platform/files/OwnedTemporaries.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The PCM bytes a track file gives as CD audio, from its length; 0 when it
// does not open.
int64_t TrackPcmBytes(const QString& path);

struct BurnAnalysis {
    std::unique_ptr<OwnedWorkFolder> folder;  // removed with the analysis
    BurnImage image;
    RecorderResult result;
};

// Checks that tempRoot can hold a layout of layoutSectors; code 0 when it can.
RecorderResult CheckTempSpace(const QString& tempRoot, int64_t layoutSectors);

// pcmBytes: each track's TrackPcmBytes as the layout measured it (for the
// progress; a track without one is measured here). An empty tempRoot is the
// private work folder (OpenPrivateWorkFolder()). percent(0..100) reports
// the progress; cancelled() is asked often.
BurnAnalysis AnalyseTracks(const QStringList& paths, const std::vector<int64_t>& pcmBytes, int writeMode,
                           const QString& tempRoot, const std::function<void(int)>& percent,
                           const std::function<bool()>& cancelled);
