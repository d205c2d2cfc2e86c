/*
 * Drives a real CD writer through libburn. ScanLibburnRecorders initialises libburn once and
 * rescans its drives into a shared list under a mutex. It grabs each CD writer and wraps it in a
 * LibburnRecorder that starts out grabbed. Drives it cannot grab, and /dev/sr* devices the system
 * refuses to open, are recorded as denied. Each recorder grabs its drive again on demand for
 * readDisc, write and erase, which start libburn's work and poll its status, and lets the grab go
 * before tray commands and on release.
 */
#include "LibburnRecorder.h"

#include "CdRecorders.h"
#include "CdWriterErrors.h"
#include "DiscLayout.h"
#include "platform/cd/device/CdDrives.h"
#include "platform/files/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <libburn/libburn.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

using namespace burn;

namespace {

// The pause between status polls in readDisc, write and erase. write and erase send one report per
// poll.
constexpr auto PollInterval = std::chrono::milliseconds(100);

// Process-wide libburn state. The mutex covers the one-time initialisation and the drive list,
// which each scan frees and replaces.
struct LibburnState {
    std::mutex mutex;
    bool initialised = false;
    burn_drive_info* infos = nullptr;
    unsigned count = 0;
};

LibburnState& State()
{
    static LibburnState state;
    return state;
}

// Initialises libburn on the first successful call only. If burn_initialize fails, initialised
// stays false, so the next call tries again.
bool EnsureLibburn()
{
    LibburnState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.initialised) {
        if (!burn_initialize())
            return false;
        // Failures are queued for our error texts; nothing is printed.
        char queue[] = "FAILURE";
        char print[] = "NEVER";
        char prefix[] = "tunemill : ";
        burn_msgs_set_severities(queue, print, prefix);
        s.initialised = true;
    }
    return true;
}

// The last failure libburn queued, or fallback.
QString LibburnText(const QString& fallback)
{
    // Drains every queued message at FAILURE or above and keeps the last, so the queue is empty
    // afterwards and an old failure cannot show up in a later text. Example: the fallback "The
    // write failed" with one queued message gives "The write failed: <message>".
    char minimum[] = "FAILURE";
    char text[BURN_MSGS_MESSAGE_LEN] = {};
    char severity[80] = {};
    int code = 0;
    int osErrno = 0;
    QString last;
    while (burn_msgs_obtain(minimum, &code, text, &osErrno, severity) > 0)
        last = QString::fromLocal8Bit(text).trimmed();
    return last.isEmpty() ? fallback : fallback + ": " + last;
}

QString DriveAddress(burn_drive* drive)
{
    char adr[BURN_DRIVE_ADR_LEN] = {};
    // Returns an empty string when libburn gives no address.
    if (burn_drive_d_get_adr(drive, adr) <= 0)
        return {};
    return QString::fromLocal8Bit(adr);
}

// Maps the drive's current profile number to the discType value readDisc stores. Unknown profiles
// give 0.
int DiscTypeOfProfile(int profile)
{
    switch (profile) {
    case 0x09: return 1;                         // CD-R
    case 0x0a: return 2;                         // CD-RW
    case 0x10: return 3;                         // DVD-ROM
    case 0x1b: case 0x2b: return 4;              // DVD+R, DVD+R DL
    case 0x1a: case 0x2a: return 5;              // DVD+RW
    case 0x11: case 0x15: return 6;              // DVD-R
    case 0x13: case 0x14: return 7;              // DVD-RW
    case 0x12: return 8;                         // DVD-RAM
    default: return 0;
    }
}

std::vector<int> SpeedList(burn_drive* drive, int16_t& maxSpeed)
{
    std::vector<int> speeds;
    burn_speed_descriptor* list = nullptr;
    if (burn_drive_get_speedlist(drive, &list) > 0 && list) {
        QSet<int> seen;
        for (burn_speed_descriptor* d = list; d; d = d->next) {
            // libburn gives speeds in kB/s, and dividing by the 1x rate and rounding gives the
            // multiple: 7,056 / 176.4 = 40. Zero speeds and repeated multiples are dropped, and
            // the list keeps libburn's order.
            const int speed = int(d->write_speed / DiscLayout::SingleSpeedKBps + 0.5);
            if (d->write_speed > 0 && speed > 0 && !seen.contains(speed)) {
                seen.insert(speed);
                speeds.push_back(speed);
            }
        }
        // The list is libburn's allocation and is freed here, once its speeds are copied.
        burn_drive_free_speedlist(&list);
    }
    // maxSpeed is the drive's current write speed, rounded to a multiple the same way.
    maxSpeed = int16_t(burn_drive_get_write_speed(drive) / DiscLayout::SingleSpeedKBps + 0.5);
    return speeds;
}

// Devices that the system will not open for us (libburn lists only those
// it could open).
void AddDeniedDevices(const QSet<QString>& listed, CdRecorderScan& scan)
{
    const QDir dev(QStringLiteral("/dev"));
    // QDir::System is what makes special files such as device nodes appear in the listing.
    for (const QString& name : dev.entryList({QStringLiteral("sr*")}, QDir::System)) {
        const QString path = dev.filePath(name);
        // Devices libburn already listed, writers or not, are not probed again.
        if (listed.contains(path))
            continue;
        // O_NONBLOCK lets the open return at once even without a disc. A device that opens is not
        // denied.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (fd >= 0) {
            ::close(fd);
            continue;
        }
        // Only an error that IsDeniedOpenError accepts marks the device denied. Any other failure
        // leaves the device out of both lists.
        if (IsDeniedOpenError(errno)) {
            scan.denied << path;
            scan.reasons << path + ": " + SystemErrorText(errno);
        }
    }
}

}

void ScanLibburnRecorders(CdRecorderScan& scan)
{
    // Without libburn the scan adds nothing, not even denied devices.
    if (!EnsureLibburn())
        return;
    LibburnState& s = State();
    std::lock_guard lock(s.mutex);
    // Freeing the previous list ends the drive handles of recorders from an earlier scan. Those
    // recorders must not be used after a rescan.
    if (s.infos) {
        burn_drive_info_free(s.infos);
        s.infos = nullptr;
        s.count = 0;
    }
    // A failed scan leaves count at 0, so the loop does nothing and only the /dev check runs.
    if (burn_drive_scan(&s.infos, &s.count) <= 0 || !s.infos)
        s.count = 0;
    QSet<QString> listed;
    for (unsigned i = 0; i < s.count; ++i) {
        burn_drive_info& info = s.infos[i];
        const QString adr = DriveAddress(info.drive);
        // Every address goes into listed, non-writers included, so AddDeniedDevices does not probe
        // them.
        listed.insert(adr);
        if (!info.write_cdr && !info.write_cdrw) {
            burn_drive_info_forget(&info, 0);
            continue;
        }
        // The drive is grabbed without loading the tray. It stays grabbed, which matches grabbed_
        // starting out true in the new recorder.
        if (burn_drive_grab(info.drive, 0) != 1) {
            scan.denied << adr;
            scan.reasons << LibburnText(adr + ": cannot be grabbed");
            burn_drive_info_forget(&info, 0);
            continue;
        }
        RecorderIdentity id;
        id.letter = adr;
        id.vendor = QString::fromLatin1(info.vendor).trimmed();
        id.product = QString::fromLatin1(info.product).trimmed();
        id.revision = QString::fromLatin1(info.revision).trimmed();
        // libburn gives the buffer in kilobytes, so 2,048 becomes 2,097,152 bytes.
        id.bufferBytes = info.buffer_size * 1024;
        id.canSimulate = info.write_simulate;
        // libburn writes every CD with buffer-underrun protection where the
        // drive has it; mode page 2Ah tells whether it has.
        id.burnProof = true;
        id.speeds = SpeedList(info.drive, id.maxSpeed);
        scan.recorders.push_back(std::make_unique<LibburnRecorder>(info.drive, id));
    }
    AddDeniedDevices(listed, scan);
}

LibburnRecorder::LibburnRecorder(burn_drive* drive, const RecorderIdentity& identity)
    : drive_(drive), device_(CdDriveIdentity{identity.letter, identity.vendor, identity.product, identity.revision}),
      identity_(identity)
{
}

LibburnRecorder::~LibburnRecorder()
{
    release();
}

// Does nothing while already grabbed. load goes to burn_drive_grab, and readDisc, write and erase
// all pass true.
bool LibburnRecorder::grab(bool load, QString& error)
{
    if (grabbed_)
        return true;
    if (burn_drive_grab(drive_, load ? 1 : 0) != 1) {
        error = LibburnText(identity_.letter + ": cannot be grabbed");
        return false;
    }
    grabbed_ = true;
    return true;
}

QByteArray LibburnRecorder::probe()
{
    return device_.probe();
}

RecorderDisc LibburnRecorder::readDisc()
{
    RecorderDisc disc;
    QString error;
    if (!grab(true, error))
        return disc;
    // Asks libburn to assess the drive and medium again before the status is read.
    burn_drive_re_assess(drive_, 0);
    enum burn_disc_status status;
    // Polls while the drive is still settling. There is no time limit, so the loop ends only when
    // the status changes.
    while ((status = burn_disc_get_status(drive_)) == BURN_DISC_UNREADY)
        std::this_thread::sleep_for(PollInterval);
    if (status == BURN_DISC_EMPTY)
        return disc;
    // A disc that is present but unusable gives mediaState 2, and a usable one gives 1. An empty
    // tray keeps RecorderDisc's defaults.
    if (status == BURN_DISC_UNSUITABLE || status == BURN_DISC_UNGRABBED) {
        disc.mediaState = 2;
        return disc;
    }
    disc.mediaState = 1;
    int profile = 0;
    char name[80] = {};
    burn_disc_get_profile(drive_, &profile, name);
    disc.discType = DiscTypeOfProfile(profile);
    // discStatus is 0 for blank, 1 for appendable, 2 for full and 3 for any other status.
    disc.discStatus = status == BURN_DISC_BLANK ? 0 : status == BURN_DISC_APPENDABLE ? 1 : status == BURN_DISC_FULL ? 2 : 3;
    disc.erasable = burn_disc_erasable(drive_) == 1;
    int start = 0;
    int end = 0;
    // capacitySectors is set only when the ATIP reads and the end address is positive; otherwise
    // it keeps its default.
    if (burn_disc_read_atip(drive_) == 1 && burn_drive_get_start_end_lba(drive_, &start, &end, 0) == 1 && end > 0)
        disc.capacitySectors = end;
    const off_t free = burn_disc_available_space(drive_, nullptr);
    // A full disc counts all its sectors as used. An appendable one counts capacity minus its free
    // bytes in 2,048-byte sectors, not below 0: capacity 359,849 with 600,000,000 bytes free gives
    // 292,968 free sectors and 66,881 used. A blank disc keeps the default.
    if (disc.discStatus == 2)
        disc.usedSectors = disc.capacitySectors;
    else if (disc.discStatus == 1 && free >= 0)
        disc.usedSectors = std::max<int64_t>(disc.capacitySectors - int64_t(free / 2048), 0);
    return disc;
}

RecorderResult LibburnRecorder::write(const BurnImage& image, const WriteSettings& settings, RecorderMonitor& monitor)
{
    QString error;
    if (!grab(true, error))
        return {CdWriterError::WriteFailed, error};
    // The disc, session, options, fifo and text packs built here are freed by done on every return
    // below.
    burn_disc* disc = burn_disc_create();
    burn_session* session = burn_session_create();
    burn_disc_add_session(disc, session, BURN_POS_END);
    burn_source* fifo = nullptr;
    unsigned char* textPacks = nullptr;
    int packs = 0;
    QByteArray cue = QFile::encodeName(QDir(image.cuePath).absolutePath());
    burn_write_opts* opts = burn_write_opts_new(drive_);
    auto done = [&](RecorderResult result) {
        burn_write_opts_free(opts);
        burn_disc_free(disc);
        burn_session_free(session);
        if (fifo)
            burn_source_free(fifo);
        free(textPacks);
        return result;
    };
    // Loads the analysed cue sheet into the session, creating the tracks' source (fifo) and the
    // text packs that done frees.
    if (burn_session_by_cue_file(session, cue.data(), 0, &fifo, &textPacks, &packs, 0) <= 0)
        return done({CdWriterError::WriteFailed, LibburnText("libburn cannot read the analysed cue sheet")});

    // Disc at once always closes the disc. The other modes close it only when finalize is set;
    // otherwise multi-session writing leaves it appendable.
    const bool closes = settings.finalize || settings.mode == DiscLayout::DiscAtOnce;
    burn_write_opts_set_simulate(opts, settings.test ? 1 : 0);
    burn_write_opts_set_multi(opts, closes ? 0 : 1);
    burn_write_opts_set_underrun_proof(opts, 1);
    // Power calibration runs unless method 4 is chosen.
    burn_write_opts_set_perform_opc(opts, settings.method == 4 ? 0 : 1);
    // Method 1 forces raw writing whatever the mode. Otherwise track at once uses TAO, and session
    // and disc at once both use SAO.
    if (settings.method == 1)
        burn_write_opts_set_write_type(opts, BURN_WRITE_RAW, BURN_BLOCK_RAW96R);
    else if (settings.mode == DiscLayout::TrackAtOnce)
        burn_write_opts_set_write_type(opts, BURN_WRITE_TAO, BURN_BLOCK_MODE1);
    else
        burn_write_opts_set_write_type(opts, BURN_WRITE_SAO, BURN_BLOCK_SAO);
    // The multiple becomes kB/s plus one, so 16 gives int(2,822.4) + 1 = 2,823. A speed of 0
    // passes 0.
    burn_drive_set_speed(drive_, 0, settings.speed > 0 ? int(settings.speed * DiscLayout::SingleSpeedKBps) + 1 : 0);
    char reasons[BURN_REASONS_LEN] = {};
    // The precheck runs silently and fills reasons. A refusal ends the write before anything is
    // written.
    if (burn_precheck_write(opts, disc, reasons, 1) <= 0)
        return done({CdWriterError::WriteFailed, "libburn refuses the write: " + QString::fromLocal8Bit(reasons)});

    // A first report, sent before libburn starts, carries the image's total sector count as the
    // estimate.
    monitor.report(CdWriteOperation::Writing, CdWriteStage::FillingBuffer, 0, 0, int32_t(image.totalSectors()), 0);
    // burn_disc_write returns at once, and the loop follows the write until the drive goes idle.
    burn_disc_write(opts, disc);
    bool cancelled = false;
    burn_progress p{};
    for (;;) {
        const enum burn_drive_status status = burn_drive_get_status(drive_, &p);
        if (status == BURN_DRIVE_IDLE)
            break;
        // The cancel is sent to libburn once. Polling goes on until the drive is idle, so write
        // returns only after libburn has stopped.
        if (!cancelled && monitor.cancelled()) {
            burn_drive_cancel(drive_);
            cancelled = true;
        }
        // Example: sector 1,200 of 4,800 gives 25%. With 1 MiB available in a 4 MiB buffer, the
        // fill is 75%.
        const int percent = p.sectors > 0 ? int(int64_t(p.sector) * 100 / p.sectors) : 0;
        const int fill = p.buffer_capacity > 0 ? int(100 - int64_t(p.buffer_available) * 100 / p.buffer_capacity) : 0;
        CdWriteOperation operation = CdWriteOperation::Writing;
        CdWriteStage stage = CdWriteStage::WritingTrack;
        // Start-up, lead-in and pregap show as filling the buffer. Closing the session and the
        // lead-out switch the operation to Finalizing, which is reported at 0%.
        if (status == BURN_DRIVE_SPAWNING || status == BURN_DRIVE_WRITING_LEADIN || status == BURN_DRIVE_WRITING_PREGAP)
            stage = CdWriteStage::FillingBuffer;
        else if (status == BURN_DRIVE_CLOSING_TRACK)
            stage = CdWriteStage::ClosingTrack;
        else if (status == BURN_DRIVE_CLOSING_SESSION || status == BURN_DRIVE_WRITING_LEADOUT)
            operation = CdWriteOperation::Finalizing;
        monitor.report(operation, stage, operation == CdWriteOperation::Finalizing ? 0 : percent, p.sector, p.sectors,
                       fill);
        std::this_thread::sleep_for(PollInterval);
    }
    // A cancelled write reports UserAbort even when libburn considers it well written.
    if (cancelled)
        return done({CdWriterError::UserAbort, QStringLiteral("Write aborted")});
    if (burn_drive_wrote_well(drive_) != 1)
        return done({CdWriterError::WriteFailed, LibburnText("The write failed")});
    return done({});
}

RecorderResult LibburnRecorder::erase(bool quick, RecorderMonitor& monitor)
{
    QString error;
    if (!grab(true, error))
        return {CdWriterError::EraseFailed, error};
    // libburn erases in the background, and the loop reports its progress each poll until the
    // drive is idle.
    burn_disc_erase(drive_, quick ? 1 : 0);
    burn_progress p{};
    while (burn_drive_get_status(drive_, &p) != BURN_DRIVE_IDLE) {
        const int percent = p.sectors > 0 ? int(int64_t(p.sector) * 100 / p.sectors) : 0;
        monitor.report(CdWriteOperation::Erasing, CdWriteStage::Erasing, percent, 0, 0, 0);
        std::this_thread::sleep_for(PollInterval);
    }
    // Success needs both libburn's own verdict and a blank disc afterwards.
    if (burn_drive_wrote_well(drive_) != 1 || burn_disc_get_status(drive_) != BURN_DISC_BLANK)
        return {CdWriterError::EraseFailed, LibburnText("The erase failed")};
    return {};
}

void LibburnRecorder::letGo()
{
    // Releases the drive without ejecting it; the next grab takes the drive again.
    if (grabbed_) {
        burn_drive_release(drive_, 0);
        grabbed_ = false;
    }
}

bool LibburnRecorder::openTray(QString& error)
{
    // libburn keeps the tray locked while it holds the drive, so the grab goes first. The next
    // readDisc, write or erase grabs the drive again.
    letGo();
    return device_.openTray(error);
}

bool LibburnRecorder::closeTray(QString& error)
{
    letGo();
    return device_.closeTray(error);
}

bool LibburnRecorder::lockTray(bool locked, QString& error)
{
    // While libburn holds the drive its own lock keeps the tray shut.
    if (grabbed_ && locked)
        return true;
    // Unlocking, or locking while not grabbed, goes to the device after libburn's grab is let go.
    letGo();
    return device_.lockTray(locked, error);
}

void LibburnRecorder::release()
{
    // The destructor also ends here, so libburn's grab goes before the device is released.
    letGo();
    device_.release();
}
