/*
 * Manages CD recorders for writing audio: it scans the recorders and selects one by a 1-based
 * number, reads the disc in it and keeps a layout of files with their PCM byte counts. A write or
 * an erase runs as a job that startJob connects. Its reports fill report_ before
 * OperationProgress, and its end goes to jobFinished. A non-null job_ is what makes the writer
 * busy. While busy, the media watcher is held and ReadDiscInfo answers from the cached disc.
 * Results go to status_ through ok and fail, and raise also emits ErrorEx synchronously.
 */
#include "AudioCDWriter2.h"

#include "platform/cd/write/BurnAnalysis.h"
#include "platform/cd/write/CdRecorders.h"
#include "platform/cd/write/CdWriterErrors.h"
#include "platform/cd/write/BurnJob.h"
#include "platform/cd/write/EraseJob.h"
#include "platform/cd/write/DiscLayout.h"
#include "platform/files/OwnedTemporaries.h"


AudioCDWriter2::AudioCDWriter2(QObject* parent) : QObject(parent)
{
    connect(&media_, &MediaWatcher::changed, this, &AudioCDWriter2::MediaChange);
}

// ReleaseDrives stops and waits for a running job before the recorders it uses are destroyed.
AudioCDWriter2::~AudioCDWriter2()
{
    ReleaseDrives();
}

int AudioCDWriter2::ok()
{
    return status_.clear();
}

int AudioCDWriter2::fail(int32_t code, const QString& text)
{
    return status_.set(code, text);
}

// Records the failure, emits ErrorEx at once and returns the code, so a caller can return
// raise(...) directly.
int AudioCDWriter2::raise(int32_t code, const QString& text)
{
    fail(code, text);
    emit ErrorEx(code, text);
    return code;
}

CdRecorder* AudioCDWriter2::recorder() const
{
    // currentDrive_ is 1-based, and 0 means none. With three recorders, drive 2 is recorders_[1],
    // and 0 or 4 give nullptr.
    return currentDrive_ >= 1 && currentDrive_ <= int(recorders_.size()) ? recorders_[currentDrive_ - 1].get() : nullptr;
}

// ---- Recorders ---------------------------------------------------------------

int AudioCDWriter2::ScanBuses()
{
    // Releasing first stops any job and replaces the probe that points at a recorder, before the
    // vector destroys the recorders.
    ReleaseDrives();
    recorders_.clear();
    CdRecorderScan scan = ScanCdRecorders();
    recorders_ = std::move(scan.recorders);
    denied_ = scan.denied.join(QStringLiteral(", "));
    currentDrive_ = 0;
    identity_ = {};
    disc_ = {};
    if (recorders_.empty()) {
        QString text = QStringLiteral("No usable CD recorder was found");
        if (!scan.reasons.isEmpty())
            text += " (" + scan.reasons.join(QStringLiteral("; ")) + ")";
        return raise(CdWriterError::NoRecorder, text);
    }
    // The first recorder found becomes the current one. Its identity and media watch follow from
    // SetCurrentDrive.
    SetCurrentDrive(1);
    return ok();
}

void AudioCDWriter2::SetCurrentDrive(int16_t drive)
{
    if (Busy()) {
        fail(CdWriterError::Busy, QStringLiteral("The recorder is busy"));
        return;
    }
    if (drive < 1 || drive > DriveCount()) {
        fail(CdWriterError::NoDrive, QStringLiteral("No recorder %1").arg(drive));
        return;
    }
    currentDrive_ = drive;
    identity_ = recorder()->identity();
    CdRecorder* current = recorder();
    // The probe keeps a raw pointer to the recorder. ReleaseDrives swaps it for an empty Probe
    // before the recorders can go.
    media_.watch([current] { return current->probe(); });
    ok();
}

// ---- Disc ----------------------------------------------------------------------

int AudioCDWriter2::ReadDiscInfo()
{
    if (Busy())
        return ok();  // the cached disc: the recorder is not to be disturbed
    disc_ = recorder() ? recorder()->readDisc() : RecorderDisc{};
    // Any media state other than 1 (no disc or an unreadable one) reports the disc as status 3.
    if (disc_.mediaState != 1)
        disc_.discStatus = 3;
    media_.rebase();  // our own look is no change of the medium
    return ok();
}

// ---- Layout --------------------------------------------------------------------

void AudioCDWriter2::ClearTracks()
{
    // tracks_ and trackBytes_ are kept index for index, so both are cleared and appended together.
    tracks_.clear();
    trackBytes_.clear();
    ok();
}

int AudioCDWriter2::AddTrack(const QString& fileName)
{
    return AddTrack(fileName, TrackPcmBytes(fileName));
}

int AudioCDWriter2::AddTrack(const QString& fileName, int64_t pcmBytes)
{
    // Neither the file nor the size is checked here. Problems surface when StartWrite lays the
    // tracks out.
    tracks_ << fileName;
    trackBytes_.push_back(pcmBytes);
    return ok();
}

int64_t AudioCDWriter2::EstimatedSize() const
{
    // The sector count of the layout for the current write mode, times the bytes reported per
    // sector.
    return DiscLayout::LayoutSectors(trackBytes_, writeMode_) * DiscLayout::ReportedSectorBytes;
}

// ---- Settings ------------------------------------------------------------------

void AudioCDWriter2::SetWriteMode(int mode)
{
    if (mode < 0 || mode > 2) {
        fail(CdWriterError::NotWritable, QStringLiteral("No write mode %1").arg(mode));
        return;
    }
    writeMode_ = mode;
    ok();
}

void AudioCDWriter2::SetWriteMethod(int method)
{
    if (method < 0 || method > 4) {
        fail(CdWriterError::NotWritable, QStringLiteral("No write method %1").arg(method));
        return;
    }
    writeMethod_ = method;
    ok();
}

int16_t AudioCDWriter2::WriteSpeed() const
{
    return int16_t(DiscLayout::ChooseWriteSpeed(speedAsked_, identity_.speeds));
}

// ---- Operations ----------------------------------------------------------------

int AudioCDWriter2::startChecks(int& code, QString& text)
{
    // The checks run in order, and the first that fails sets code and text. The disc is read only
    // after the writer is idle, a recorder is selected and it does not refuse to start. The result
    // is 0 only when everything passed.
    code = 0;
    if (Busy()) {
        code = CdWriterError::Busy;
        text = QStringLiteral("The recorder is busy");
    } else if (!recorder()) {
        code = CdWriterError::NoDrive;
        text = QStringLiteral("No recorder is selected");
    } else if (const RecorderResult refusal = recorder()->startRefusal(); refusal.code != 0) {
        code = refusal.code;
        text = refusal.text;
    } else {
        identity_ = recorder()->identity();  // an image recorder's ini may have changed
        ReadDiscInfo();
        // Media state 0 means no disc. Any other value except 1 means a disc that cannot be read.
        if (disc_.mediaState == 0) {
            code = CdWriterError::NoDisc;
            text = "No disc in " + identity_.letter;
        } else if (disc_.mediaState != 1) {
            code = CdWriterError::NoDisc;
            text = "The disc in " + identity_.letter + " cannot be read";
        }
    }
    return code;
}

int AudioCDWriter2::StartWrite()
{
    int code = 0;
    QString text;
    if (startChecks(code, text) != 0)
        return raise(code, text);
    if (disc_.discType != 1 && disc_.discType != 2)
        return raise(CdWriterError::NotWritable, QStringLiteral("The disc is not a CD-R or CD-RW"));
    if (disc_.discStatus != 0 && disc_.discStatus != 1)
        return raise(CdWriterError::NotWritable, QStringLiteral("The disc is closed"));
    if (tracks_.isEmpty())
        return raise(CdWriterError::EmptyLayout, QStringLiteral("There is no track to write"));
    const int64_t layout = DiscLayout::LayoutSectors(trackBytes_, writeMode_);
    // Without a capacity from the disc, an eighty-minute disc is assumed. With a capacity of 1000,
    // 300 sectors used and a layout of 800, 800 > 700 fails.
    const int64_t capacity = disc_.capacitySectors > 0 ? disc_.capacitySectors : DiscLayout::EightyMinuteSectors;
    if (layout > capacity - disc_.usedSectors)
        return raise(CdWriterError::OverCapacity,
                     QStringLiteral("The tracks take %1 sectors; the disc has %2 free")
                         .arg(layout)
                         .arg(capacity - disc_.usedSectors));
    if (testWrite_ && !identity_.canSimulate)
        return raise(CdWriterError::NoSimulation, QStringLiteral("This recorder cannot make a test write"));
    const QString workRoot = tempFolder_.isEmpty() ? PrivateWorkFolder() : tempFolder_;
    // The space check uses workRoot, while the job is given tempFolder_ as it stands.
    const RecorderResult space = CheckTempSpace(workRoot, layout);
    if (space.code != 0)
        return raise(space.code, space.text);

    WriteSettings settings;
    settings.mode = writeMode_;
    settings.method = writeMethod_;
    settings.speed = WriteSpeed();
    settings.test = testWrite_;
    // Disc at once always finalizes, whatever Finalize says.
    settings.finalize = finalize_ || writeMode_ == DiscLayout::DiscAtOnce;
    startJob(new BurnJob(recorder(), tracks_, trackBytes_, settings, tempFolder_, this), CdWriteOperation::Writing);
    return ok();
}

int AudioCDWriter2::StartErase(bool quick)
{
    int code = 0;
    QString text;
    if (startChecks(code, text) != 0)
        return raise(code, text);
    if (!disc_.erasable)
        return raise(CdWriterError::NotErasable, QStringLiteral("The disc is not rewritable"));
    startJob(new EraseJob(recorder(), quick, this), CdWriteOperation::Erasing);
    return ok();
}

void AudioCDWriter2::startJob(CdWriterJob* job, CdWriteOperation operation)
{
    // job_ is set before the job starts, so Busy is true from here on and ReadDiscInfo keeps the
    // cached disc.
    job_ = job;
    jobOperation_ = operation;
    report_ = {};
    report_.operation = operation;
    media_.hold(true);
    connect(job, &CdWriterJob::writerReport, this, [this](const WriterReport& report) {
        // Copied before the emit, so the getters return this report's values inside
        // OperationProgress handlers.
        report_ = report;
        emit OperationProgress(int16_t(report.percent));
    });
    connect(job, &Job::finished, this, &AudioCDWriter2::jobFinished);
    job->start();
}

void AudioCDWriter2::jobFinished(int result, const QString& text)
{
    const CdWriteOperation operation = jobOperation_;
    // deleteLater, because this runs from the job's own finished signal. job_ is cleared before
    // ReadDiscInfo so that the disc is really read again.
    job_->deleteLater();
    job_ = nullptr;
    ReadDiscInfo();
    media_.hold(false);
    if (result != 0) {
        raise(result, text);
        return;
    }
    const bool erased = operation == CdWriteOperation::Erasing;
    // On success the report becomes Erasing for an erase, or Finalizing with stage ClosingTrack
    // for a write, then progress 100 ends the operation.
    report_.operation = erased ? CdWriteOperation::Erasing : CdWriteOperation::Finalizing;
    report_.stage = erased ? CdWriteStage::Erasing : CdWriteStage::ClosingTrack;
    ok();
    emit OperationProgress(100);
}

void AudioCDWriter2::stopJob()
{
    if (!job_)
        return;
    CdWriterJob* job = job_;
    // Cleared before the delete, so Busy is false once the wait is over.
    job_ = nullptr;
    delete job;  // waits for the worker, which removes its temporary image
}

int AudioCDWriter2::AbortWrite()
{
    // Only a write can be aborted. Idle or erasing returns success and does nothing.
    if (!job_ || jobOperation_ != CdWriteOperation::Writing)
        return ok();
    stopJob();
    // Once job_ is null, the disc is read again and the watcher released, before the abort is
    // raised inside this call.
    ReadDiscInfo();
    media_.hold(false);
    return raise(CdWriterError::UserAbort, QStringLiteral("Aborted by the user"));
}

// ---- Tray ----------------------------------------------------------------------

int AudioCDWriter2::tray(bool (CdRecorder::*command)(QString&))
{
    if (!recorder())
        return fail(CdWriterError::NoDrive, QStringLiteral("No recorder is selected"));
    if (Busy())
        return fail(CdWriterError::Busy, QStringLiteral("The recorder is busy"));
    QString error;
    // Calls the given member function on the current recorder. A false result becomes WriteFailed
    // with the recorder's own text.
    if (!(recorder()->*command)(error))
        return fail(CdWriterError::WriteFailed, error);
    return ok();
}

int AudioCDWriter2::lock(bool locked)
{
    if (!recorder())
        return fail(CdWriterError::NoDrive, QStringLiteral("No recorder is selected"));
    QString error;
    if (!recorder()->lockTray(locked, error))
        return fail(CdWriterError::WriteFailed, error);
    return ok();
}

int AudioCDWriter2::OpenTray() { return tray(&CdRecorder::openTray); }
int AudioCDWriter2::CloseTray() { return tray(&CdRecorder::closeTray); }
int AudioCDWriter2::LockTray() { return lock(true); }
int AudioCDWriter2::UnlockTray() { return lock(false); }

void AudioCDWriter2::ReleaseDrives()
{
    stopJob();
    // An empty Probe drops the lambda that points at the current recorder, so the watcher never
    // probes a recorder after its release.
    media_.watch(MediaWatcher::Probe());
    media_.hold(false);
    for (auto& r : recorders_)
        r->release();
}
