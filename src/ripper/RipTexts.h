#pragma once
// The texts and numbers the ripper window shows for drives, discs and
// tracks, apart from the window so that they are tested alone.

#include "common/records/DiscTypeText.h"

#include <QString>

#include <cstdint>
#include <optional>

// "[" letter "]  " vendor "  " product "  " revision.
QString DriveItemText(const QString& letter, const QString& vendor, const QString& product,
                      const QString& revision);

// What a refresh makes of the disc the grabber has read: no disc, a disc the
// drive cannot read, a disc without a session, or a readable one.
enum class DiscState { NoDisc, Empty, Unrecognised, Readable };
DiscState DiscStateOf(int32_t mediaState, int16_t sessionCount);

// A track row's name: the FreeDB title when the album data hold one, else
// "Session" s "_Track" t, both 1-based.
QString TrackRowName(int sessionIndex, int trackIndex, bool useTitle, const QString& title);
// "AUDIO", "DATA (Mode 1)", ..., "" for a type outside 1..5.
QString TrackTypeText(int32_t trackType);
// Minutes, ":", two-digit seconds, ":", three-digit thousandths: 4:07:253.
QString TrackDurationText(int minutes, int seconds, int fraction);
// Whether a type text marks an audio row (check all takes these).
bool IsAudioTypeText(const QString& typeText);

// The cells of a track row after its check box.
namespace TrackCells {
enum TrackCell { NameCell = 1, TypeCell = 2, DurationCell = 3, PercentCell = 4 };
}

// A row's tag: track index + 100 x session index, both 0-based.
constexpr uint16_t TrackTag(int sessionIndex, int trackIndex)
{
    return uint16_t(trackIndex + 100 * sessionIndex);
}
struct TrackAddress {
    int16_t session = 0;
    int16_t track = 0;
};
constexpr TrackAddress SplitTrackTag(uint16_t tag)
{
    return {int16_t(tag / 100), int16_t(tag % 100)};
}
