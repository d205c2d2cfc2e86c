#pragma once
// The cue sheet lines of burned audio tracks, shared by the analysed image
// that libburn reads and the disc an image recorder keeps. Track times count
// from the start of the FILE; a track with a gap gets INDEX 00 where the
// gap starts.

#include "CdRecorder.h"

#include <QString>

#include <cstdint>

// The FILE line for bin (quoted as given).
QString CueFileLine(const QString& bin);
// "REM SESSION nn", then TRACK/INDEX lines of tracks numbered from
// firstNumber, the first starting startSector audio sectors into the FILE.
QString CueSessionLines(const std::vector<BurnImageTrack>& tracks, int session, int firstNumber, int64_t startSector);
// mm:ss:ff of an audio sector count.
QString CueTime(int64_t sectors);
