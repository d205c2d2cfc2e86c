// Drives, disc, album data and tray of the grabber; grabbing and the preview
// are in AudioCDGrabber2Grab.cpp, the album look-up in AudioCDGrabber2Query.cpp.

#include "AudioCDGrabber2.h"

#include "platform/cd/device/CdDrive.h"
#include "platform/cd/device/CdDrives.h"
#include "platform/cd/device/MediaWatcher.h"
#include "platform/cd/query/AlbumLookupThreads.h"
#include "platform/cd/query/CddbQuery.h"
#include "platform/cd/query/LocalAlbumFile.h"
#include "platform/cd/read/CdTrackReader.h"

#include "platform/audio/AudioFile2.h"
#include "platform/jobs/OwnerMailbox.h"

#include <QRegularExpression>

// The watcher is created as a child of the grabber, so Qt deletes it with the grabber. Its changed
// signal is the only route by which MediaState and MediaChange follow the tray between reads.
AudioCDGrabber2::AudioCDGrabber2(QObject* parent)
    : QObject(parent),
      mailbox_(std::make_shared<OwnerMailbox>(this)),
      watcher_(new MediaWatcher(this)),
      lookups_(std::make_unique<AlbumLookupThreads>()),
      outputFile_(std::make_unique<AudioFile2>())
{
    connect(watcher_, &MediaWatcher::changed, this, &AudioCDGrabber2::onMediaChanged);
}

AudioCDGrabber2::~AudioCDGrabber2()
{
    // Closing the mailbox comes first. ReleaseDrives then stops the grab worker, the preview and
    // the look-ups while the members they use still exist, because members are destroyed only
    // after this body.
    mailbox_->close();
    ReleaseDrives();
}

// Both helpers return the status code they leave, so members can end with return ok() or return
// fail(...). A failure is always recorded as -1.
int AudioCDGrabber2::ok()
{
    return status_.clear();
}

int AudioCDGrabber2::fail(const QString& text)
{
    return status_.set(-1, text);
}

// ---- Drives ---------------------------------------------------------------

int AudioCDGrabber2::ScanBuses()
{
    // Releasing first stops grabs, the preview and look-ups on the old drive objects, which the
    // next line replaces.
    ReleaseDrives();
    CdDriveScan scan = ScanCdDrives();
    drives_ = std::move(scan.drives);
    denied_ = DeniedDrivesText(scan.denied);
    // The selection and disc are reset before anything can fail, so a scan that finds no drive
    // leaves drive() null and no stale table of contents.
    currentDrive_ = 0;
    disc_ = {};
    mediaState_ = 0;
    if (drives_.empty())
        return fail(denied_.isEmpty() ? QStringLiteral("No CD drive was found")
                                      : "No CD drive could be opened; denied: " + denied_);
    // Selecting drive 1 starts watching it and probes for media. The ok() after it replaces
    // whatever status that call left.
    SetCurrentDrive(1);
    return ok();
}

// Drives are numbered from 1. With two drives, index 2 maps to drives_[1], and 0 or 3 give null.
CdDrive* AudioCDGrabber2::drive() const
{
    if (currentDrive_ < 1 || currentDrive_ > int(drives_.size()))
        return nullptr;
    return drives_[size_t(currentDrive_ - 1)].get();
}

void AudioCDGrabber2::SetCurrentDrive(int16_t index)
{
    if (index < 1 || index > int(drives_.size())) {
        fail(QStringLiteral("There is no drive %1").arg(index));
        return;
    }
    if (grabbing_) {
        fail(QStringLiteral("A track is being grabbed"));
        return;
    }
    // The preview, the disc, its id, the album data and any running look-up all belong to the
    // previous drive, so they are dropped before the switch.
    StopRead();
    currentDrive_ = index;
    disc_ = {};
    discId_ = 0;
    album_ = {};
    supersedeQuery();
    currentSession_ = currentTrack_ = 0;
    watcher_->watch(drive());
    // Only whether the probe reports anything matters here: non-empty gives 1, else 0. State 2 can
    // come only from ReadDiscInfo.
    mediaState_ = drive()->probe().isEmpty() ? 0 : 1;
    ok();
}

QString AudioCDGrabber2::DriveLetter() const
{
    return drive() ? drive()->identity().letter : QString();
}

QString AudioCDGrabber2::DriveVendor() const
{
    return drive() ? drive()->identity().vendor : QString();
}

QString AudioCDGrabber2::DriveProduct() const
{
    return drive() ? drive()->identity().product : QString();
}

QString AudioCDGrabber2::DriveRevision() const
{
    return drive() ? drive()->identity().revision : QString();
}

// ---- Disc -----------------------------------------------------------------

int AudioCDGrabber2::ReadDiscInfo()
{
    CdDrive* d = drive();
    if (!d)
        return fail(QStringLiteral("No drive is selected"));
    if (grabbing_)
        return fail(QStringLiteral("A track is being grabbed"));
    StopRead();
    CdDisc disc;
    QString error;
    // On a failed read disc_ is emptied and MediaState falls back to the probe: 1 when it reports
    // anything, else 0.
    const bool read = d->readDisc(disc, error);
    watcher_->watch(d);
    disc_ = read ? disc : CdDisc{};
    mediaState_ = read ? int32_t(disc_.media) : int32_t(d->probe().isEmpty() ? 0 : 1);
    currentSession_ = currentTrack_ = 0;
    // The id is taken even from an empty disc. Reading the same disc again keeps the album data
    // edited through SetArtist and the like, while a new id or an empty disc drops it.
    const uint32_t id = FreeDbDiscId(disc_);
    if (id != discId_ || disc_.sessions.empty()) {
        // Another disc: its album data and a look-up for the old one go.
        album_ = {};
        supersedeQuery();
    }
    discId_ = id;
    return read ? ok() : fail(error);
}

void AudioCDGrabber2::onMediaChanged(bool discIn)
{
    // A removal clears the table of contents and the selection at once. An insertion leaves disc_
    // as it was until ReadDiscInfo.
    mediaState_ = discIn ? 1 : 0;
    if (!discIn) {
        disc_ = {};
        currentSession_ = currentTrack_ = 0;
    }
    emit MediaChange();
}

int AudioCDGrabber2::requireDisc()
{
    if (!drive())
        return fail(QStringLiteral("No drive is selected"));
    if (disc_.sessions.empty())
        return fail(QStringLiteral("There is no readable disc in ") + DriveLetter());
    return ok();
}

void AudioCDGrabber2::SetCurrentSession(int16_t session)
{
    // Sessions are 0-based, but the message counts from 1: asking for session 2 on a one-session
    // disc reports "There is no session 3".
    if (session < 0 || session >= SessionCount()) {
        fail(QStringLiteral("There is no session %1 on the disc").arg(session + 1));
        return;
    }
    currentSession_ = session;
    // Changing the session always returns to its first track.
    currentTrack_ = 0;
    ok();
}

void AudioCDGrabber2::SetCurrentTrack(int16_t track)
{
    if (track < 0 || track >= TrackCount()) {
        fail(QStringLiteral("There is no track %1 in session %2").arg(track + 1).arg(currentSession_ + 1));
        return;
    }
    currentTrack_ = track;
    ok();
}

// This gives 0 whenever the session index is out of range, as it is before any disc has been read.
int16_t AudioCDGrabber2::TrackCount() const
{
    if (currentSession_ < 0 || currentSession_ >= SessionCount())
        return 0;
    return int16_t(disc_.sessions[size_t(currentSession_)].tracks.size());
}

const CdTrack* AudioCDGrabber2::currentTrackInfo() const
{
    if (currentTrack_ < 0 || currentTrack_ >= TrackCount())
        return nullptr;
    return &disc_.sessions[size_t(currentSession_)].tracks[size_t(currentTrack_)];
}

// This gives the track's index across all sessions, used for album_.titles. With sessions of 10
// and 3 tracks, session 1 track 2 gives 12.
int AudioCDGrabber2::globalTrackIndex() const
{
    int index = 0;
    for (int s = 0; s < currentSession_ && s < SessionCount(); ++s)
        index += int(disc_.sessions[size_t(s)].tracks.size());
    return index + currentTrack_;
}

int32_t AudioCDGrabber2::TrackType() const
{
    const CdTrack* t = currentTrackInfo();
    return t ? int32_t(t->type) : 0;
}

int16_t AudioCDGrabber2::TrackMinutes() const
{
    const CdTrack* t = currentTrackInfo();
    return t ? int16_t(LengthOfSectors(t->sectors).minutes) : 0;
}

int16_t AudioCDGrabber2::TrackSeconds() const
{
    const CdTrack* t = currentTrackInfo();
    return t ? int16_t(LengthOfSectors(t->sectors).seconds) : 0;
}

int32_t AudioCDGrabber2::TrackFraction() const
{
    const CdTrack* t = currentTrackInfo();
    return t ? LengthOfSectors(t->sectors).thousandths : 0;
}

int32_t AudioCDGrabber2::TrackSectors() const
{
    const CdTrack* t = currentTrackInfo();
    return t ? t->sectors : 0;
}

int32_t AudioCDGrabber2::BytesPerSector() const
{
    const CdTrack* t = currentTrackInfo();
    return t ? CdBytesPerSector(t->type) : 0;
}

QString AudioCDGrabber2::TrackTitle() const
{
    if (!currentTrackInfo())
        return {};
    // value() gives an empty string when the title list is shorter than the disc.
    return album_.titles.value(globalTrackIndex());
}

// ---- Album ----------------------------------------------------------------

void AudioCDGrabber2::albumEdited()
{
    // Edits only clear the status and never touch the file; SaveAlbumInfo writes them.
    ok();
}

void AudioCDGrabber2::SetArtist(const QString& artist)
{
    album_.artist = artist;
    albumEdited();
}

void AudioCDGrabber2::SetAlbum(const QString& album)
{
    album_.album = album;
    albumEdited();
}

void AudioCDGrabber2::SetGenre(const QString& genre)
{
    album_.genre = genre;
    albumEdited();
}

void AudioCDGrabber2::SetYearText(const QString& year)
{
    // Only leading digits after optional spaces count, at most nine so that toInt cannot overflow.
    // " 1987 (remaster)" gives 1987, "c. 1987" gives 0.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^\\s*(\\d{1,9})")).match(year);
    album_.year = m.hasMatch() ? m.captured(1).toInt() : 0;
    albumEdited();
}

int AudioCDGrabber2::SaveAlbumInfo()
{
    // requireDisc has already recorded the failure; its code is passed on.
    if (requireDisc() < 0)
        return status_.code();
    if (localAlbumFile_.isEmpty())
        return fail(QStringLiteral("No local album file is set"));
    AlbumInfo info = album_;
    // One title per track of the disc, so that the section reads back whole.
    const int tracks = int(disc_.allTracks().size());
    // With 12 tracks, a list of 14 titles loses its last two, and a list of 10 gains two empty
    // ones.
    while (info.titles.size() < tracks)
        info.titles << QString();
    info.titles = info.titles.mid(0, tracks);
    QString error;
    if (!SaveLocalAlbum(localAlbumFile_, FreeDbDiscIdText(discId_), info, error))
        return fail(error);
    return ok();
}

// ---- Tray -----------------------------------------------------------------

int AudioCDGrabber2::trayCommand(const std::function<bool(CdDrive&, QString&)>& command)
{
    // Tray commands check neither grabbing_ nor a disc; they need only a selected drive.
    CdDrive* d = drive();
    if (!d)
        return fail(QStringLiteral("No drive is selected"));
    QString error;
    return command(*d, error) ? ok() : fail(error);
}

int AudioCDGrabber2::OpenTray()
{
    return trayCommand([](CdDrive& d, QString& error) { return d.openTray(error); });
}

int AudioCDGrabber2::CloseTray()
{
    return trayCommand([](CdDrive& d, QString& error) { return d.closeTray(error); });
}

int AudioCDGrabber2::LockTray()
{
    return trayCommand([](CdDrive& d, QString& error) { return d.lockTray(true, error); });
}

int AudioCDGrabber2::UnlockTray()
{
    return trayCommand([](CdDrive& d, QString& error) { return d.lockTray(false, error); });
}

void AudioCDGrabber2::ReleaseDrives()
{
    // The grab worker, the preview reader and the queries are stopped and the watcher detached
    // before any drive handle is released.
    stopGrabWorker();
    preview_.reset();
    supersedeQuery();
    lookups_->stopAll();
    watcher_->hold(false);
    watcher_->watch(nullptr);
    for (auto& d : drives_)
        d->release();
    // The handles are closed: the disc is read again before the next grab.
    disc_.sessions.clear();
    // drives_, currentDrive_, discId_ and album_ are kept; only the table of contents and the
    // selection go.
    currentSession_ = currentTrack_ = 0;
}
