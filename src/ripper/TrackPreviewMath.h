#pragma once
// The arithmetic of the track preview, apart from its window: the level
// meters, the time read-out, the position slider, the seek target and the
// buffer-size box. Sample frames of CD audio are 4 bytes (16-bit stereo);
// every position is kept in 64 bits, so a track of any length stays exact.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// A level on the player's scale (dBFS + 100, 0..100) as a meter value:
// max(level - 40, 1) / 0.6, rounded, within 0..100. Levels up to 41 show 2.
int PreviewMeterValue(int32_t level);

// "Current second: " and the seconds of ms with at least two integer digits
// and three decimals: 5123 gives "Current second: 05.123".
QString PreviewReadoutText(int64_t milliseconds);

// The sample frames of a track of sectors x bytesPerSector bytes.
int64_t PreviewTrackFrames(int32_t sectors, int32_t bytesPerSector);

// The slider position of a play position: frames x 100 / trackFrames,
// rounded, within 0..100; 0 for a track of no frames.
int PreviewSliderPosition(int64_t frames, int64_t trackFrames);

// Where a seek to percent of the track lands: the sector to read from and
// the frames that lie before it (the read-out's offset from then on).
struct PreviewSeekTarget {
    int32_t sector = 0;
    int64_t frames = 0;
};
PreviewSeekTarget PreviewSeekTo(int32_t sectors, int32_t bytesPerSector, int percent);

// The sectors read per block, typed into the buffer box, and where the
// slider (5..30) then stands. Empty text changes nothing (nullopt); else the
// number at the start of the text, rounded (a text with none counts as 0),
// at least 1 and at most 32,767 (the count is 16-bit).
struct PreviewBufferEntry {
    int16_t sectors = 0;
    int slider = 0;
};
std::optional<PreviewBufferEntry> ParsePreviewBufferBox(const QString& text);

// The buffer slider's range.
inline constexpr int PreviewBufferSliderMin = 5;
inline constexpr int PreviewBufferSliderMax = 30;

// The row that previous (towards the list's start) or next plays, from the
// 1-based selected row n: n - 1 or n + 1, wrapping at both ends; a row that
// is not audio gives row 1. nullopt when row 1 is not audio either, or the
// list is empty: then the preview only stops, since a data track played as
// sound is full-scale noise.
enum class PreviewStep { Previous, Next };
std::optional<int> PreviewStepRow(PreviewStep step, int selectedRow, int rowCount,
                                  const std::function<bool(int row)>& isAudioRow);
