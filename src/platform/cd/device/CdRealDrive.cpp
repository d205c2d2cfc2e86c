/*
 * Drives one system CD device through libcdio and Linux ioctls. Disc presence comes from a fresh
 * non-blocking open plus the drive-status ioctl; probe, readDisc and failed reads rely on it.
 * readDisc replaces the held handle with one on the current disc, and readAudio and lockTray use
 * that handle until release or the next readDisc. A tray lock we set is remembered so release and
 * the destructor undo it.
 */
#include "CdRealDrive.h"

#include "CdLog.h"
#include "CdioTracks.h"

#include <QFile>

#include <cdio/cdio.h>
#include <cdio/disc.h>
#include <cdio/mmc.h>
#include <cdio/mmc_hl_cmds.h>
#include <cdio/mmc_ll_cmds.h>
#include <cdio/track.h>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Disc types as the ripper numbers them.
int DiscTypeOf(CdIo_t* cdio)
{
    // DVD modes map straight to numbers; otherwise the MMC profile tells CD-R from CD-RW, and 0
    // remains when neither matches or the query fails.
    switch (cdio_get_discmode(cdio)) {
    case CDIO_DISC_MODE_DVD_ROM: return 3;
    case CDIO_DISC_MODE_DVD_PR:
    case CDIO_DISC_MODE_DVD_PR_DL: return 4;
    case CDIO_DISC_MODE_DVD_PRW:
    case CDIO_DISC_MODE_DVD_PRW_DL: return 5;
    case CDIO_DISC_MODE_DVD_R: return 6;
    case CDIO_DISC_MODE_DVD_RW: return 7;
    case CDIO_DISC_MODE_DVD_RAM: return 8;
    default: break;
    }
    cdio_mmc_feature_profile_t profile{};
    if (mmc_get_disctype(cdio, 0, &profile) == DRIVER_OP_SUCCESS) {
        if (profile == CDIO_MMC_FEATURE_PROF_CD_R)
            return 1;
        if (profile == CDIO_MMC_FEATURE_PROF_CD_RW)
            return 2;
    }
    return 0;
}

CdTrackType TrackTypeOf(CdIo_t* cdio, track_t track)
{
    switch (cdio_get_track_format(cdio, track)) {
    case TRACK_FORMAT_AUDIO: return CdTrackType::Audio;
    case TRACK_FORMAT_DATA: return CdTrackType::Mode1;
    // An XA track with the green-book flag is Form 1, otherwise plain Mode 2; unknown formats also
    // count as Mode 2.
    case TRACK_FORMAT_XA: return cdio_get_track_green(cdio, track) ? CdTrackType::Mode2Form1 : CdTrackType::Mode2;
    default: return CdTrackType::Mode2;
    }
}

}

CdRealDrive::CdRealDrive(const CdDriveIdentity& identity) : identity_(identity)
{
    InstallCdioLogHandler();
}

CdRealDrive::~CdRealDrive()
{
    release();
}

bool CdRealDrive::discIn() const
{
    // O_NONBLOCK lets the device open with no disc in; the status ioctl then says whether a
    // readable disc is there.
    const int fd = ::open(QFile::encodeName(identity_.letter).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
    ::close(fd);
    return status == CDS_DISC_OK;
}

QByteArray CdRealDrive::probe()
{
    // Every disc gives the same stamp, so only a disc arriving or leaving changes it.
    return discIn() ? QByteArrayLiteral("disc") : QByteArray();
}

bool CdRealDrive::readDisc(CdDisc& disc, QString& error)
{
    // The previous handle and description go first, so an empty drive or a failure keeps nothing
    // of the last disc.
    CloseCdio(cdio_);
    disc = {};
    if (!discIn())
        return true;
    TakeCdioError();
    cdio_ = cdio_open(QFile::encodeName(identity_.letter).constData(), DRIVER_LINUX);
    if (!cdio_) {
        error = "Cannot open " + identity_.letter + ": " + TakeCdioError();
        return false;
    }
    disc.media = CdMedia::Disc;
    const discmode_t mode = cdio_get_discmode(cdio_);
    // A disc whose mode cannot be read is reported as unrecognised, with the handle left open.
    if (mode == CDIO_DISC_MODE_ERROR) {
        disc.media = CdMedia::Unrecognised;
        return true;
    }
    disc.discType = DiscTypeOf(cdio_);
    std::vector<CdTrack> tracks;
    const QString badTrack = ReadCdioTracks(cdio_, 0, tracks);
    if (!badTrack.isEmpty()) {
        error = "Cannot read the table of contents of " + identity_.letter + ": " + badTrack;
        disc = {};
        CloseCdio(cdio_);
        return false;
    }
    if (tracks.empty())
        return true;  // a blank disc
    lsn_t lastSession = 0;
    if (cdio_get_last_session(cdio_, &lastSession) != DRIVER_OP_SUCCESS)
        lastSession = 0;
    disc.sessions.emplace_back();
    for (CdTrack& track : tracks) {
        track.type = TrackTypeOf(cdio_, track_t(track.number));
        // The second session starts at the first track at or past the last-session start, once the
        // first session has a track: tracks at 0, 20,000 and 250,000 with a start of 240,000 split
        // into {1, 2} and {3}.
        if (lastSession > 0 && track.firstSector >= lastSession && disc.sessions.size() == 1
            && !disc.sessions.back().tracks.empty())
            disc.sessions.emplace_back();
        disc.sessions.back().tracks.push_back(track);
    }
    disc.leadOut = cdio_get_track_lsn(cdio_, CDIO_CDROM_LEADOUT_TRACK);
    return true;
}

CdReadResult CdRealDrive::readAudio(int32_t first, int count, uint8_t* buffer)
{
    if (!cdio_)
        return CdReadResult::NoMedium;
    if (cdio_read_audio_sectors(cdio_, buffer, first, uint32_t(count)) == DRIVER_OP_SUCCESS)
        return CdReadResult::Ok;
    // A failed read is a bad sector while a disc is still in, and a missing medium otherwise.
    return discIn() ? CdReadResult::BadSector : CdReadResult::NoMedium;
}

bool CdRealDrive::openTray(QString& error)
{
    if (cdio_eject_media_drive(QFile::encodeName(identity_.letter).constData()) == DRIVER_OP_SUCCESS)
        return true;
    error = "The tray of " + identity_.letter + " did not open " + TakeCdioError();
    return false;
}

bool CdRealDrive::closeTray(QString& error)
{
    driver_id_t driver = DRIVER_LINUX;
    if (cdio_close_tray(QFile::encodeName(identity_.letter).constData(), &driver) == DRIVER_OP_SUCCESS)
        return true;
    error = "The tray of " + identity_.letter + " did not close " + TakeCdioError();
    return false;
}

bool CdRealDrive::lockTray(bool locked, QString& error)
{
    // Without a held handle, a temporary one is opened for the command and destroyed after it.
    CdIo_t* cdio = cdio_ ? cdio_ : cdio_open(QFile::encodeName(identity_.letter).constData(), DRIVER_LINUX);
    const bool done = cdio && mmc_prevent_allow_medium_removal(cdio, false, locked, 0) == DRIVER_OP_SUCCESS;
    if (cdio && cdio != cdio_)
        cdio_destroy(cdio);
    if (!done) {
        error = "The tray of " + identity_.letter + (locked ? " did not lock " : " did not unlock ") + TakeCdioError();
        return false;
    }
    // The lock state changes only on success, so release unlocks only a lock set here.
    locked_ = locked;
    return true;
}

void CdRealDrive::release()
{
    if (locked_) {
        QString ignored;
        lockTray(false, ignored);
    }
    CloseCdio(cdio_);
}
