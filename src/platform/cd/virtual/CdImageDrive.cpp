/*
 * Presents a cue sheet and its BIN as a CD drive. readDisc checks the cue text with CheckCueSheet,
 * opens the image through libcdio's cue driver and lays its tracks into sessions, and readAudio
 * then serves sectors from that handle. probe and readDisc first complete a commit interrupted in
 * the folder, under the folder's reader lock. readDisc loads the failing-sector counts, speed and
 * byte order under faultsMutex_, and readAudio uses up the counts and sleeps to the set speed
 * under the same mutex. The tray is two flags: open makes the disc absent, locked refuses to open.
 */
#include "CdImageDrive.h"

#include "DiscCommit.h"
#include "platform/cd/device/CdLog.h"
#include "platform/cd/device/CdioTracks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cdio/cdio.h>
#include <cdio/track.h>

#include <sys/stat.h>

#include <cstddef>
#include <thread>
#include <utility>

namespace {

// Swaps the two bytes of every 16-bit sample of bytes (an even count): a
// MOTOROLA bin holds its samples big-endian.
void SwapSampleBytes(uint8_t* bytes, size_t count)
{
    // The condition i + 1 < count leaves a trailing odd byte as it is.
    for (size_t i = 0; i + 1 < count; i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

}

CdImageDrive::CdImageDrive(const QString& cuePath) : cuePath_(cuePath)
{
    InstallCdioLogHandler();
}

CdImageDrive::~CdImageDrive()
{
    release();
}

CdDriveIdentity CdImageDrive::identity() const
{
    return {cuePath_, QStringLiteral("Tunemill"), QStringLiteral("Image Drive"), QStringLiteral("1.0")};
}

bool CdImageDrive::discIn() const
{
    struct stat st {};
    // Anything but a regular file at the cue path, such as a folder, counts as no disc.
    return !trayOpen_ && ::stat(QFile::encodeName(cuePath_).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QByteArray CdImageDrive::probe()
{
    // The commit is finished before stamping, so the stamp describes the cue that the next
    // readDisc will see.
    completeCommit();
    struct stat st {};
    if (trayOpen_ || ::stat(QFile::encodeName(cuePath_).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // A replaced cue is a new file (another inode) or a rewritten one.
    return QByteArray::number(qulonglong(st.st_ino)) + ':' + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.'
           + QByteArray::number(qlonglong(st.st_mtim.tv_nsec)) + ':' + QByteArray::number(qlonglong(st.st_size));
}

namespace {

// The sectors of the image's BIN, or -1 with error when it is missing or not
// whole sectors.
int64_t ImageBinSectors(const QString& binPath, QString& error)
{
    const QFileInfo bin(binPath);
    if (!bin.isFile()) {
        error = "The image's BIN is missing: " + bin.filePath();
        return -1;
    }
    // An empty BIN is rejected too; for example 10,584,000 bytes is 4,500 sectors.
    if (bin.size() % kCdSectorBytes != 0 || bin.size() == 0) {
        error = "The image's BIN is not a whole number of 2,352-byte sectors: " + bin.filePath();
        return -1;
    }
    return bin.size() / kCdSectorBytes;
}

// Puts the tracks libcdio read into disc's sessions, with the cue sheet's
// modes; faults gets each bad sector's failures by its LSN.
void PlaceImageTracks(std::vector<CdTrack>& tracks, const CueSheetFacts& facts, CdDisc& disc,
                      std::map<int32_t, int>& faults)
{
    // Sessions count from 1, so the first track always opens a session.
    int lastSession = 0;
    for (size_t i = 0; i < tracks.size(); ++i) {
        CdTrack& track = tracks[i];
        const QString& mode = facts.trackModes[i];
        track.type = mode == "AUDIO" ? CdTrackType::Audio : mode == "MODE1/2352" ? CdTrackType::Mode1 : CdTrackType::Mode2;
        if (facts.trackSessions[i] != lastSession) {
            disc.sessions.emplace_back();
            lastSession = facts.trackSessions[i];
        }
        disc.sessions.back().tracks.push_back(track);
        // bad.sector counts from the track's start; a line naming a sector past the track's end is
        // dropped, and of two lines on one sector the later wins.
        for (const CueBadSector& bad : facts.badSectors)
            if (bad.track == track.number && bad.sector < track.sectors)
                faults[track.firstSector + bad.sector] = bad.failures;
    }
}

}

bool CdImageDrive::readDisc(CdDisc& disc, QString& error)
{
    // The old handle is closed and the disc cleared first, so an early return leaves no image
    // open.
    CloseCdio(cdio_);
    disc = {};
    // The cue and the BIN are read as one disc: a recorder's commit into
    // this folder waits, and one a kill interrupted is completed first. A
    // lock another program keeps past the short wait fails the read, never
    // the window.
    const QString folder = QFileInfo(cuePath_).absolutePath();
    const DiscFolderLock lock(folder, DiscFolderLock::Side::Reader, kDiscLockWaitMs);
    if (!lock.mayGoOn()) {
        error = "Cannot read the disc in " + folder + ": " + lock.error();
        return false;
    }
    CompleteDiscCommit(folder);
    // A missing cue or an open tray returns success with the cleared disc.
    if (!discIn())
        return true;

    QFile cue(cuePath_);
    if (!cue.open(QIODevice::ReadOnly)) {
        error = "Cannot read the cue sheet " + cuePath_;
        return false;
    }
    // One byte past the limit is read so CheckCueSheet can tell an oversized cue from one exactly
    // at the limit.
    const QByteArray text = cue.read(kMaxCueSheetBytes + 1);
    CueSheetFacts facts;
    const QString damage = CheckCueSheet(text, QFileInfo(cuePath_).fileName(), facts);
    if (!damage.isEmpty()) {
        error = "Damaged cue sheet " + cuePath_ + ": " + damage;
        return false;
    }
    disc.discType = facts.discType;
    // Unrecognised and blank media return here, before any BIN is needed.
    if (facts.unrecognised) {
        disc.media = CdMedia::Unrecognised;
        return true;
    }
    disc.media = CdMedia::Disc;
    if (facts.blank)
        return true;

    const int64_t binSectors = ImageBinSectors(QFileInfo(cuePath_).dir().filePath(facts.binName), error);
    if (binSectors < 0)
        return false;

    // Clears any earlier libcdio message, so the one taken on failure belongs to this open.
    TakeCdioError();
    cdio_ = cdio_open_cue(QFile::encodeName(cuePath_).constData());
    if (!cdio_) {
        const QString why = TakeCdioError();
        error = "libcdio cannot open the image " + cuePath_ + (why.isEmpty() ? QString() : ": " + why);
        return false;
    }
    std::vector<CdTrack> tracks;
    const QString badTrack = ReadCdioTracks(cdio_, binSectors, tracks);
    // PlaceImageTracks indexes the facts by track position, so libcdio must see as many tracks as
    // the check counted.
    if (!badTrack.isEmpty() || tracks.size() != facts.trackModes.size()) {
        CloseCdio(cdio_);
        error = "Damaged cue sheet " + cuePath_ + ": "
                + (badTrack.isEmpty() ? QStringLiteral("libcdio reads another track list") : badTrack + " of the BIN");
        return false;
    }

    std::map<int32_t, int> faults;
    PlaceImageTracks(tracks, facts, disc, faults);
    disc.leadOut = int32_t(binSectors);
    {
        std::lock_guard lock(faultsMutex_);
        // Replacing the map restores every failure count; clearing paceNext_ starts the new disc
        // unpaced.
        failuresLeft_ = std::move(faults);
        speed_ = facts.speed;
        paceNext_ = {};
        bigEndianBin_ = facts.bigEndianBin;
    }
    return true;
}

void CdImageDrive::completeCommit()
{
    // A commit a kill interrupted in a recorder's folder would otherwise stay
    // unseen: the cue may still be the old one beside the new BIN.
    const QString folder = QFileInfo(cuePath_).absolutePath();
    // The lock is taken only when a commit folder exists; if it cannot be had, the probe goes on
    // without completing.
    if (QFileInfo(QDir(folder).filePath(DiscCommitName())).isDir()) {
        const DiscFolderLock lock(folder, DiscFolderLock::Side::Reader, kDiscLockWaitMs);
        if (lock.mayGoOn())
            CompleteDiscCommit(folder);
    }
}

void CdImageDrive::pace(int sectors)
{
    if (speed_ <= 0)
        return;
    const auto now = std::chrono::steady_clock::now();
    // Starting from the later of the last deadline and now, idle time earns no credit and
    // back-to-back reads queue; at speed 2 a read of 2 × kCdSectorsPerSecond sectors takes one
    // second.
    paceNext_ = std::max(paceNext_, now)
                + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(sectors / (kCdSectorsPerSecond * speed_)));
    std::this_thread::sleep_until(paceNext_);
}

CdReadResult CdImageDrive::readAudio(int32_t first, int count, uint8_t* buffer)
{
    if (!cdio_ || !discIn())
        return CdReadResult::NoMedium;
    {
        std::lock_guard lock(faultsMutex_);
        // Pacing comes before the fault check, so failing reads take time too.
        pace(count);
        // Any sector in the range with failures left fails the whole read; only a single-sector
        // read uses one up, and -1 never runs out. With 2 failures the chunk fails, two single
        // reads fail and the third succeeds, as do later chunks.
        for (auto it = failuresLeft_.lower_bound(first); it != failuresLeft_.end() && it->first < first + count; ++it) {
            if (it->second == 0)
                continue;
            if (count == 1 && it->second > 0)
                --it->second;
            return CdReadResult::BadSector;
        }
    }
    // A driver failure while the cue exists is a bad sector; with the cue gone it is a lost disc.
    if (cdio_read_audio_sectors(cdio_, buffer, first, uint32_t(count)) != DRIVER_OP_SUCCESS)
        return discIn() ? CdReadResult::BadSector : CdReadResult::NoMedium;
    if (bigEndianBin_)
        SwapSampleBytes(buffer, size_t(count) * kCdSectorBytes);
    return CdReadResult::Ok;
}

bool CdImageDrive::openTray(QString& error)
{
    // Only opening checks the lock; closeTray and lockTray always succeed.
    if (trayLocked_) {
        error = "The tray of " + cuePath_ + " is locked";
        return false;
    }
    trayOpen_ = true;
    return true;
}

bool CdImageDrive::closeTray(QString&)
{
    trayOpen_ = false;
    return true;
}

bool CdImageDrive::lockTray(bool locked, QString&)
{
    trayLocked_ = locked;
    return true;
}

void CdImageDrive::release()
{
    CloseCdio(cdio_);
    // Releasing also drops the tray lock.
    trayLocked_ = false;
}
