#include "ParanoiaSession.h"

#include "CdTrackReader.h"

#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cstdio>
#include <vector>

namespace {

// The hook gets paranoia's drive only; the reader that runs paranoia on this
// thread is the one it reads for.
thread_local CdTrackReader* hookReader = nullptr;

// Paranoia's own re-reads after a mismatch, per sector; the drive's faults
// never reach it (see CdTrackReader.h), so these only follow jitter.
constexpr int kParanoiaRetries = 20;
// Paranoid mode reads in blocks this small.
constexpr int kSmallBlockSectors = 8;

void NoCallback(long, paranoia_cb_mode_t) {}

}

ParanoiaSession::ParanoiaSession(CdIo_t* cdio, CdTrackReader& reader, int mode, int32_t firstSector,
                                 int32_t lastSector)
    : reader_(reader)
{
    if (!cdio)
        return;
    drive_ = cdio_cddap_identify_cdio(cdio, CDDA_MESSAGE_FORGETIT, nullptr);
    if (!drive_)
        return;
    // Every drive hands its audio on little-endian (CdDrive::readAudio).
    // Left unknown, paranoia would guess the order while it opens, from
    // sectors it reads, and the guess follows their content: noise-like
    // audio could come out byte-swapped.
    drive_->bigendianp = 0;
    if (cdio_cddap_open(drive_) != 0) {
        cdio_cddap_close_no_free_cdio(drive_);
        drive_ = nullptr;
        return;
    }
    drive_->read_audio = &ParanoiaSession::ReadHook;
    drive_->bigendianp = 0;
    if (mode >= 4)
        drive_->nsectors = kSmallBlockSectors;
    paranoia_ = cdio_paranoia_init(drive_);
    if (!paranoia_)
        return;
    // Synch verifies the overlaps of its reads (overlap checking alone ran
    // many times slower than full checking in bench_cd); Secure and Paranoid
    // run every check, without retrying a skip forever.
    const int flags = mode == 2 ? (PARANOIA_MODE_OVERLAP | PARANOIA_MODE_VERIFY)
                                : (PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    cdio_paranoia_modeset(paranoia_, flags);
    cdio_paranoia_set_range(paranoia_, firstSector, lastSector);
    seek(firstSector);
}

ParanoiaSession::~ParanoiaSession()
{
    if (paranoia_)
        cdio_paranoia_free(paranoia_);
    if (drive_)
        cdio_cddap_close_no_free_cdio(drive_);
}

void ParanoiaSession::seek(int32_t lsn)
{
    CdTrackReader* outer = hookReader;
    hookReader = &reader_;
    cdio_paranoia_seek(paranoia_, lsn, SEEK_SET);
    hookReader = outer;
}

const int16_t* ParanoiaSession::next()
{
    CdTrackReader* outer = hookReader;
    hookReader = &reader_;
    const int16_t* data = cdio_paranoia_read_limited(paranoia_, NoCallback, kParanoiaRetries);
    hookReader = outer;
    return data;
}

long ParanoiaSession::ReadHook(cdrom_drive_t*, void* buffer, int32_t first, long sectors)
{
    if (!hookReader || sectors <= 0)
        return -1;
    // Paranoia reads into no buffer to move the drive past its cache.
    std::vector<uint8_t> scratch;
    if (!buffer) {
        scratch.resize(size_t(sectors) * kCdSectorBytes);
        buffer = scratch.data();
    }
    hookReader->readForParanoia(first, int(sectors), static_cast<uint8_t*>(buffer));
    // A lost disc reads as zeros here; the reader stops at its next sector.
    return sectors;
}
