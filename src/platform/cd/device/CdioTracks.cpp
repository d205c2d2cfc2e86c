/*
 * Reads track numbers and extents from a libcdio handle for both drive kinds, and closes handles.
 */
#include "CdioTracks.h"

#include <cdio/cdio.h>
#include <cdio/track.h>

QString ReadCdioTracks(CdIo_t* cdio, int64_t sectors, std::vector<CdTrack>& tracks)
{
    tracks.clear();
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    // An invalid first track or count gives an empty list with no error, which readers take as a
    // disc without tracks.
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return {};
    for (int i = 0; i < count; ++i) {
        const track_t number = track_t(first + i);
        CdTrack track;
        track.number = number;
        track.firstSector = cdio_get_track_lsn(cdio, number);
        const lsn_t last = cdio_get_track_last_lsn(cdio, number);
        // Any track out of range empties the list, so a caller never gets a partial table.
        if (track.firstSector < 0 || last == CDIO_INVALID_LSN || last < track.firstSector
            || (sectors > 0 && last >= sectors)) {
            tracks.clear();
            return QStringLiteral("track %1 lies outside the disc").arg(number);
        }
        // Both ends count: first 0 and last 18,543 give 18,544 sectors.
        track.sectors = last - track.firstSector + 1;
        tracks.push_back(track);
    }
    return {};
}

void CloseCdio(CdIo_t*& cdio)
{
    if (cdio)
        cdio_destroy(cdio);
    cdio = nullptr;
}
