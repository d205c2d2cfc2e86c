/*
 * Plays a CD recorder in a folder: its settings come from the recorder's ini (ReadRecorderIni),
 * and its disc lives in disc.bin, disc.cue and disc.state, which DiscCommit.h replaces in one
 * step. A write takes the busy lock, snapshots the disc and reads its state, then stages a new
 * BIN, cue and state. When appending, the staged BIN is the old BIN copied with the image after
 * it, and the cue is the old cue plus the new session's lines. It then paces through the finalize
 * steps and commits unless it is a test. An erase stages a blank state and the erase mark the same
 * way. Failures named in the ini are injected at each stage once its percent is reached, and the
 * tray's open and locked states live in the object only.
 */
#include "ImageRecorder.h"

#include "DiscCommit.h"
#include "DiscFileSteps.h"
#include "platform/cd/write/BurnCueSheet.h"
#include "platform/cd/write/CdWriterErrors.h"
#include "platform/cd/write/DiscLayout.h"
#include "platform/files/OwnedTemporaries.h"
#include "platform/files/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// 2 is closed, 1 is open and any other value is blank; StatusOf maps back, so a missing or unknown
// Disc/Status reads as blank (0).
const char* StatusName(int status)
{
    return status == 2 ? "closed" : status == 1 ? "open" : "blank";
}

int StatusOf(const QString& name)
{
    return name == "closed" ? 2 : name == "open" ? 1 : 0;
}

// Appends from to out in steps, telling each step's sectors to tick; false
// when a read or write fails, or tick says stop.
template <typename Tick>
bool CopySectors(QFile& from, QFile& out, Tick tick)
{
    // 75 sectors make one second of CD audio, so each step moves four seconds' worth, and progress
    // ticks at that grain.
    constexpr int StepSectors = 75 * 4;
    QByteArray buffer(StepSectors * kCdSectorBytes, Qt::Uninitialized);
    for (;;) {
        // An empty source ends at once with true and never calls tick.
        const qint64 got = from.read(buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (out.write(buffer.constData(), got) != got)
            return false;
        // Only whole sectors are counted, so a final read that is not a whole number of sectors
        // still gets written but ticks just its whole sectors.
        if (!tick(got / kCdSectorBytes))
            return false;
    }
}

// Where a write's session begins: the cue text so far, the numbers of the
// session and of its first track, and its first sector.
struct SessionStart {
    // The defaults describe a blank disc: session 1, track 1, sector 0.
    QString cueText;
    int session = 1;
    int firstNumber = 1;
    int64_t startSector = 0;
};

// Continues the disc of folder: its BIN copied into out, its cue read for
// the numbers the next session takes.
RecorderResult ContinueDisc(const QString& folder, QFile& out, SessionStart& start)
{
    const QDir disc(folder);
    QFile oldBin(disc.filePath(DiscBinName()));
    QFile oldCue(disc.filePath(DiscCueName()));
    if (!oldBin.open(QIODevice::ReadOnly) || !oldCue.open(QIODevice::ReadOnly))
        return {CdWriterError::WriteFailed, "Cannot read the disc in " + folder};
    // A trailing newline makes sure the new session's lines start on a line of their own.
    start.cueText = QString::fromUtf8(oldCue.readAll());
    if (!start.cueText.endsWith('\n'))
        start.cueText += '\n';
    // Every TRACK line raises the next track number, so a cue with 3 tracks gives 4. Every REM
    // SESSION line overwrites session, so the last one counts: "REM SESSION 02" (12 characters are
    // skipped) gives 3.
    for (const QString& line : start.cueText.split('\n')) {
        const QString t = line.trimmed();
        if (t.startsWith("TRACK "))
            ++start.firstNumber;
        else if (t.startsWith("REM SESSION "))
            start.session = t.mid(12).toInt() + 1;
    }
    // The new session starts after the old BIN's whole sectors: a BIN of 1000 sectors puts its
    // first track at sector 1000.
    start.startSector = oldBin.size() / kCdSectorBytes;
    // The old disc's copy reports no progress and cannot be stopped.
    if (!CopySectors(oldBin, out, [](int64_t) { return true; }))
        return {CdWriterError::WriteFailed, "Cannot copy the disc in " + folder};
    return {};
}

// Files of the staging folder are made through its descriptor.
bool CreateInStaging(const OwnedWorkFolder& staging, const QString& name, QFile& file)
{
    // On success QFile owns the descriptor (AutoCloseHandle). Otherwise it is closed here so it
    // does not stay open.
    const int fd = staging.createFile(name);
    if (fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    if (fd >= 0)
        ::close(fd);
    return false;
}

RecorderResult WriteCue(const OwnedWorkFolder& staging, const QString& cueText)
{
    QFile cue;
    const QByteArray bytes = cueText.toUtf8();
    // The flush pushes QFile's buffer out so that a failed write is seen here. The file closes
    // when cue leaves scope.
    if (!CreateInStaging(staging, DiscCueName(), cue) || cue.write(bytes) != bytes.size() || !cue.flush())
        return {CdWriterError::WriteFailed, "Cannot write " + staging.filePath(DiscCueName())};
    return {};
}

// The disc's state after the write: open or closed, and the write's settings.
RecorderResult WriteState(const QString& statePart, const WriteSettings& settings, bool closes)
{
    // A closing write records "closed", which makes a later write refuse the disc; otherwise the
    // state is "open".
    QSettings state(statePart, QSettings::IniFormat);
    state.setValue("Disc/Status", StatusName(closes ? 2 : 1));
    state.setValue("LastWrite/Mode", settings.mode);
    state.setValue("LastWrite/Method", settings.method);
    state.setValue("LastWrite/Speed", settings.speed);
    state.setValue("LastWrite/Test", settings.test);
    state.setValue("LastWrite/Finalize", closes);
    state.sync();
    if (state.status() != QSettings::NoError)
        return {CdWriterError::WriteFailed, "Cannot write " + statePart};
    return {};
}

}

ImageRecorder::ImageRecorder(const QString& folder) : folder_(folder) {}

QString ImageRecorder::path(const QString& name) const
{
    return QDir(folder_).filePath(name);
}

RecorderIni ImageRecorder::ini() const
{
    RecorderIni ini;
    // Any error text from the ini is dropped here; iniError returns it instead, and it is empty
    // when the ini reads.
    ReadRecorderIni(folder_, ini);
    return ini;
}

QString ImageRecorder::iniError() const
{
    RecorderIni ini;
    return ReadRecorderIni(folder_, ini);
}

RecorderIdentity ImageRecorder::identity() const
{
    return ini().identity;
}

RecorderResult ImageRecorder::startRefusal() const
{
    // Percent 0 means a Start failure fires only when its percent is 0 or less.
    return failAt(InjectedFailure::At::Start, 0, ini());
}

RecorderDisc ImageRecorder::readDisc()
{
    RecorderDisc disc;
    RecorderIni ini;
    // An ini that cannot be read reports media state 2 and nothing else, just as an ini whose own
    // media state is 2 does below.
    if (!ReadRecorderIni(folder_, ini).isEmpty()) {
        disc.mediaState = 2;
        return disc;
    }
    // With the tray open or no medium, the disc stays as constructed, and probe reads media state
    // 0 as empty.
    if (trayOpen_ || ini.mediaState == 0)
        return disc;
    disc.mediaState = ini.mediaState;
    if (ini.mediaState == 2)
        return disc;
    disc.discType = ini.discType;
    disc.capacitySectors = ini.capacitySectors;
    disc.erasable = ini.erasable;
    disc.discStatus = ini.discStatus;
    // A commit a kill interrupted is completed before the state is read, so a half-moved disc is
    // never reported. If another process keeps the lock past the wait, the state is read without
    // completing it.
    const DiscFolderLock lock(folder_, DiscFolderLock::Side::Recorder, kDiscLockWaitMs);
    if (lock.mayGoOn())
        CompleteDiscCommit(folder_);
    // disc.state, when present, overrides the ini's disc status.
    if (QFileInfo(path(DiscStateName())).isFile()) {
        QSettings state(path(DiscStateName()), QSettings::IniFormat);
        disc.discStatus = StatusOf(state.value("Disc/Status").toString());
    }
    // Used sectors are counted only for a disc that is not blank and still has its cue, in whole
    // sectors of the BIN.
    if (disc.discStatus != 0 && QFileInfo(path(DiscCueName())).isFile())
        disc.usedSectors = QFileInfo(path(DiscBinName())).size() / kCdSectorBytes;
    return disc;
}

QByteArray ImageRecorder::probe()
{
    const RecorderDisc disc = readDisc();
    // For example, media state 1 and disc type 3 give "1:3".
    return disc.mediaState == 0 ? QByteArray() : QByteArray::number(disc.mediaState) + ':' + QByteArray::number(disc.discType);
}

void ImageRecorder::pace(const RecorderIni& ini) const
{
    if (ini.paceMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ini.paceMs));
}

RecorderResult ImageRecorder::failAt(InjectedFailure::At at, int percent, const RecorderIni& ini) const
{
    // A failure fires at the first check of its stage whose percent reaches its own: with 40 at
    // Write, it fires at the first tick of 40% or more.
    if (ini.failure && ini.failure->at == at && percent >= ini.failure->percent)
        return {ini.failure->code, ini.failure->text};
    return {};
}

RecorderResult ImageRecorder::write(const BurnImage& image, const WriteSettings& settings, RecorderMonitor& monitor)
{
    // The ini is read once, so changes made to it during the write are not seen.
    const RecorderIni ini = this->ini();
    // A failed analysis, as the writer would see it: nothing of the image is
    // written.
    if (RecorderResult failure = failAt(InjectedFailure::At::Analysis, 0, ini); failure.code != 0)
        return failure;
    // Busy from this first look at the disc to the commit.
    RecorderBusyLock busy(folder_);
    // Only another writer's hold is refused before the disc is read; other lock errors come after
    // the no-disc and closed-disc checks.
    if (busy.takenByAnother())
        return {CdWriterError::Busy, busy.error()};
    // The snapshot is taken before reading the disc, and the commit compares against it.
    const DiscSnapshot base = SnapshotDisc(folder_);
    const RecorderDisc disc = readDisc();
    if (disc.mediaState != 1)
        return {CdWriterError::NoDisc, QStringLiteral("No disc in ") + folder_};
    if (disc.discStatus == 2)
        return {CdWriterError::NotWritable, QStringLiteral("The disc is closed")};
    if (!busy.mayGoOn())
        return {CdWriterError::WriteFailed, busy.error()};

    // The new disc is built in a staging folder of its own; one rename makes
    // it current (DiscCommit.h). Leftovers of killed writes go first.
    TidyDiscFolder(folder_);
    OwnedWorkFolder staging(folder_, DiscFileStem());
    if (!staging.isValid())
        return {CdWriterError::WriteFailed, "Cannot write in " + folder_ + ": " + staging.errorString()};
    DiscFileStep();
    const QString binPart = staging.filePath(DiscBinName());
    const QString statePart = staging.filePath(DiscStateName());

    // An open disc without a cue is written as a fresh first session.
    const bool appending = disc.discStatus == 1 && QFileInfo(path(DiscCueName())).isFile();
    QFile out;
    if (!CreateInStaging(staging, DiscBinName(), out))
        return {CdWriterError::WriteFailed, "Cannot write " + binPart + ": " + SystemErrorText(errno)};

    const int64_t total = image.totalSectors();
    int64_t written = 0;
    monitor.report(CdWriteOperation::Writing, CdWriteStage::FillingBuffer, 0, 0, int32_t(total), 0);

    SessionStart start;
    if (appending) {
        if (RecorderResult f = ContinueDisc(folder_, out, start); f.code != 0)
            return f;
    } else {
        start.cueText = CueFileLine(DiscBinName());
    }
    // For example, 95 tracks on the disc make firstNumber 96, and 5 more tracks give 95 + 5 = 100,
    // which is refused.
    if (start.firstNumber - 1 + int(image.tracks.size()) > 99)
        return {CdWriterError::OverCapacity, QStringLiteral("A disc holds at most 99 tracks")};

    if (RecorderResult f = writeTracks(image, out, ini, monitor, written); f.code != 0)
        return f;
    // Flushing and checking before close brings out a buffered write that failed.
    if (!out.flush() || out.error() != QFile::NoError)
        return {CdWriterError::WriteFailed, "Cannot write " + binPart + ": " + out.errorString()};
    out.close();
    DiscFileStep();
    monitor.report(CdWriteOperation::Writing, CdWriteStage::ClosingTrack, 100, int32_t(written), int32_t(total), 100);

    // A disc-at-once write always closes the disc.
    const bool closes = settings.finalize || settings.mode == DiscLayout::DiscAtOnce;
    const QString cueText =
        start.cueText + CueSessionLines(image.tracks, start.session, start.firstNumber, start.startSector);
    if (RecorderResult f = WriteCue(staging, cueText); f.code != 0)
        return f;
    DiscFileStep();
    if (RecorderResult f = WriteState(statePart, settings, closes); f.code != 0)
        return f;
    DiscFileStep();

    // A cancel or failure here leaves the staged files uncommitted, so the disc stays as it was.
    if (RecorderResult f = closeSession(ini, monitor, written, total); f.code != 0)
        return f;
    // A test write goes through every step except the commit, so the disc is never changed.
    if (settings.test)
        return {};
    QString error;
    if (!CommitStagedDisc(folder_, staging.path(), base, error))
        return {CdWriterError::WriteFailed, error};
    // After the commit the staging folder has been renamed away, so it is no longer removed.
    staging.setAutoRemove(false);
    return {};
}

RecorderResult ImageRecorder::writeTracks(const BurnImage& image, QFile& out, const RecorderIni& ini,
                                          RecorderMonitor& monitor, int64_t& written) const
{
    const int64_t total = image.totalSectors();
    RecorderResult failure;
    // Percent is cumulative: 150 of 600 sectors gives 25. An image of 0 sectors counts as 100.
    auto tick = [&](int64_t sectors) {
        written += sectors;
        const int percent = total > 0 ? int(written * 100 / total) : 100;
        // The failure is kept outside the lambda so that, after CopySectors stops, an injected
        // failure can be told from a read or write error.
        failure = failAt(InjectedFailure::At::Write, percent, ini);
        if (failure.code != 0 || monitor.cancelled())
            return false;
        monitor.report(CdWriteOperation::Writing, CdWriteStage::WritingTrack, percent, int32_t(written),
                       int32_t(total), 100);
        pace(ini);
        return true;
    };
    QFile in(image.binPath);
    if (!in.open(QIODevice::ReadOnly))
        return {CdWriterError::WriteFailed, "Cannot read the analysed image " + image.binPath};
    if (!CopySectors(in, out, tick)) {
        // A cancel is reported before any injected failure that fired in the same tick.
        if (monitor.cancelled())
            return {CdWriterError::UserAbort, QStringLiteral("Write aborted")};
        return failure.code != 0 ? failure
                                 : RecorderResult{CdWriterError::WriteFailed, "Cannot write " + out.fileName()};
    }
    return {};
}

RecorderResult ImageRecorder::closeSession(const RecorderIni& ini, RecorderMonitor& monitor, int64_t written,
                                           int64_t total) const
{
    // Only 0% and 50% are reported, never 100%.
    for (int p = 0; p < 100; p += 50) {
        if (monitor.cancelled())
            return {CdWriterError::UserAbort, QStringLiteral("Write aborted")};
        if (RecorderResult f = failAt(InjectedFailure::At::Finalize, p, ini); f.code != 0)
            return f;
        monitor.report(CdWriteOperation::Finalizing, CdWriteStage::ClosingTrack, p, int32_t(written),
                       int32_t(total), 0);
        pace(ini);
    }
    return {};
}

RecorderResult ImageRecorder::erase(bool quick, RecorderMonitor& monitor)
{
    const RecorderIni ini = this->ini();
    RecorderBusyLock busy(folder_);
    if (busy.takenByAnother())
        return {CdWriterError::Busy, busy.error()};
    const DiscSnapshot base = SnapshotDisc(folder_);
    const RecorderDisc disc = readDisc();
    if (disc.mediaState != 1)
        return {CdWriterError::NoDisc, QStringLiteral("No disc in ") + folder_};
    // The disc's status is not checked, so a blank or closed disc can also be erased.
    if (!disc.erasable)
        return {CdWriterError::NotErasable, QStringLiteral("The disc is not rewritable")};
    if (!busy.mayGoOn())
        return {CdWriterError::EraseFailed, busy.error()};
    // A quick erase reports 0, 25, 50 and 75; a full erase reports 0 to 90 in steps of 10.
    const int step = quick ? 25 : 10;
    for (int p = 0; p < 100; p += step) {
        if (RecorderResult f = failAt(InjectedFailure::At::Erase, p, ini); f.code != 0)
            return f;
        monitor.report(CdWriteOperation::Erasing, CdWriteStage::Erasing, p, 0, 0, 0);
        pace(ini);
    }
    // The blank state and the mark that removes the cue and the BIN are
    // staged and made current in one step, as a write's disc is.
    TidyDiscFolder(folder_);
    OwnedWorkFolder staging(folder_, DiscFileStem());
    if (!staging.isValid())
        return {CdWriterError::EraseFailed, "Cannot erase the disc in " + folder_ + ": " + staging.errorString()};
    DiscFileStep();
    {
        QSettings state(staging.filePath(DiscStateName()), QSettings::IniFormat);
        state.setValue("Disc/Status", StatusName(0));
        state.sync();
        if (state.status() != QSettings::NoError)
            return {CdWriterError::EraseFailed, "Cannot erase the disc in " + folder_};
    }
    DiscFileStep();
    // The mark stays empty: its presence alone makes CompleteDiscCommit remove the cue and BIN
    // before the blank state moves in.
    QFile mark(staging.filePath(DiscEraseMark()));
    if (!mark.open(QIODevice::WriteOnly))
        return {CdWriterError::EraseFailed, "Cannot erase the disc in " + folder_ + ": " + mark.errorString()};
    mark.close();
    DiscFileStep();
    QString error;
    if (!CommitStagedDisc(folder_, staging.path(), base, error))
        return {CdWriterError::EraseFailed, error};
    staging.setAutoRemove(false);
    return {};
}

bool ImageRecorder::openTray(QString& error)
{
    // Closing the tray always succeeds. While the tray is open, readDisc reports no disc.
    if (trayLocked_) {
        error = "The tray of " + folder_ + " is locked";
        return false;
    }
    trayOpen_ = true;
    return true;
}

bool ImageRecorder::closeTray(QString&)
{
    trayOpen_ = false;
    return true;
}

bool ImageRecorder::lockTray(bool locked, QString&)
{
    trayLocked_ = locked;
    return true;
}

void ImageRecorder::release()
{
    // Only the lock is released; an open tray stays open.
    trayLocked_ = false;
}
