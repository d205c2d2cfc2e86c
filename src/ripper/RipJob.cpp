#include "ripper/RipJob.h"

#include "ripper/RipNaming.h"
#include "ripper/RipTags.h"
#include "ripper/RipTexts.h"

#include "platform/audio/AudioFile2.h"
#include "platform/cd/AudioCDGrabber2.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/jobs/PostToOwner.h"
#include "common/skin/EventsSheet.h"

#include <QFileInfo>

namespace {

// Names tried after a refused overwrite before the track counts as failed.
constexpr int kRefusedNames = 10000;
// The shortest time between two shows of the progress: each show repaints the
// activity text and the percent cell. The grabber's own pace at a slow drive,
// so that there every report shows; a fast drive reports a hundred times a
// second.
constexpr int kDisplayMs = AudioCDGrabber2::ProgressIntervalMs;

int Icon(EventIcon icon)
{
    return int(icon);
}

}

QString ScratchedDiscText()
{
    return QStringLiteral("AudioCDGrabber detects that this CD may be scratched. Please set the options for grabbing "
                          "old or scratched CDs.");
}

RipJob::RipJob(AudioCDGrabber2& grabber, std::vector<RipRow> rows, RipSettings settings, JobQuestions* questions,
               RipTagging* tagging, QObject* parent)
    : Job(questions, parent), grabber_(grabber), rows_(std::move(rows)), settings_(std::move(settings)),
      tagging_(tagging), displayPace_(kDisplayMs, [this] { showProgress(pendingPercent_); })
{
    connect(&grabber_, &AudioCDGrabber2::OperationProgress, this, &RipJob::OperationProgress);
    connect(&grabber_, &AudioCDGrabber2::GrabRetry, this, &RipJob::GrabRetry);
    connect(&grabber_, &AudioCDGrabber2::GrabError, this, &RipJob::GrabError);
}

RipJob::~RipJob()
{
    if (grabbing_)
        grabber_.AbortGrab();
    // The saves posted end whole (each file lands, or stays as it was);
    // their reports are dropped with the job.
    worker_.reset();
}

bool RipJob::step()
{
    if (!begun_ && !begin())
        return false;
    while (!cancelled_ && next_ < rows_.size()) {
        const int row = int(next_++);
        if (!rows_[row].checked)
            continue;
        ++curGrab_;
        if (startTrack(row)) {
            holdSteps();  // the track's final progress event resumes
            return true;
        }
        return true;  // a failed start: on with the next row
    }
    // The rip ends once the saves still running have ended.
    if (savesRunning_ > 0) {
        waitingForSaves_ = true;
        holdSteps();
        return true;
    }
    // The outcome closes the events, so that a failure scrolled away among
    // the rows of the tracks after it is still told.
    const QString outcome = failedRows_.empty() ? QString() : TracksNotRippedText(failedNames(), countGrab_);
    if (!outcome.isEmpty())
        reportRow(Icon(EventIcon::Error), outcome);
    if (cancelled_) {
        cancel();
        return true;  // ends as cancelled
    }
    if (!outcome.isEmpty())
        setOutcome(RipTracksFailed, outcome);
    return false;
}

bool RipJob::begin()
{
    begun_ = true;
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].checked) {
            ++countGrab_;
            emit rowPercent(int(i), QStringLiteral("0%"));
        }
    }
    folder_ = ProbeOutputFolder(settings_.folderBox);
    if (folder_.isEmpty()) {
        setOutcome(RipInvalidFolder, QStringLiteral("Invalid Output path!"));
        return false;
    }
    // The hidden copies of rips killed earlier would stay in the folder; it
    // is the one the rip writes to, the music folder when the box is empty.
    RemoveDeadTemporaries(folder_);
    worker_ = std::make_unique<SerialWorker>();
    return true;
}

QString RipJob::targetFor(const RipRow& row)
{
    const TrackAddress address = SplitTrackTag(row.key);
    const QString fallback = TrackRowName(address.session, address.track, false, QString());
    const QString extension = RipExtension(settings_.outFormat);
    const QString file = folder_ + RipFileName(row.name, fallback, QString(), extension);
    if (!QFileInfo(file).isFile())
        return file;
    const QString question = file + QStringLiteral(" exists, do you want to overwrite it?");
    if (ask({QuestionKind::Overwrite, question, MsgButtons::YesNo, MsgIcon::None}) == MsgResult::Yes)
        return file;
    for (int n = 1; n <= kRefusedNames; ++n) {
        const QString other = folder_ + RipFileName(row.name, fallback, RefusedOverwriteSuffix(n), extension);
        if (!QFileInfo::exists(other))
            return other;
    }
    return QString();
}

bool RipJob::startTrack(int row)
{
    const RipRow& r = rows_[row];
    row_ = row;
    grabFailed_ = false;
    lastRetry_ = 0;
    const TrackAddress address = SplitTrackTag(r.key);
    grabber_.SetCurrentSession(address.session);
    grabber_.SetCurrentTrack(address.track);
    emit rowStarted(row);
    grabbing_ = true;
    emit grabbingChanged(true);

    file_ = targetFor(r);
    if (file_.isEmpty()) {
        failStart(QStringLiteral("No free file name for the track '%1'").arg(r.name));
        return false;
    }
    grabStart_.start();
    const bool started = grabber_.GrabToHeldFile(file_) >= 0;
    // The rows come once the read runs, which need not wait for them; the
    // grabber's events come later still, through the event loop.
    reportRow(Icon(EventIcon::Step), QStringLiteral("Grab track to '") + file_ + QLatin1Char('\''));
    if (!started) {
        failStart(grabber_.ErrorText());
        return false;
    }
    reportRow(Icon(EventIcon::Setting), QStringLiteral("Format: ") + grabber_.OutputFile()->FormatString());
    return true;
}

void RipJob::failStart(const QString& description)
{
    grabbing_ = false;
    emit grabbingChanged(false);
    reportRow(Icon(EventIcon::Error), description);
    failedRows_.insert(row_);
}

QStringList RipJob::failedNames() const
{
    QStringList names;
    for (int row : failedRows_)
        names << rows_[row].name;
    return names;
}

void RipJob::OperationProgress(double percent)
{
    if (!grabbing_ || !isRunning())
        return;
    const bool final = percent == 100.0;
    pendingPercent_ = percent;
    if (final || displayPace_.offer())
        showProgress(percent);
    if (!final) {
        lastRetry_ = 0;
        return;
    }
    endTrack();
}

void RipJob::showProgress(double percent)
{
    displayPace_.went();
    const double overall = OverallPercent(percent, curGrab_, countGrab_);
    reportProgress(int(overall));
    reportStatus(CompleteText(overall));
    if (!(percent == 100.0 && cancelled_))
        emit rowPercent(row_, RowPercentText(percent));
}

void RipJob::endTrack()
{
    // A monotonic clock in milliseconds: a track read in 40 ms has a speed.
    const int64_t elapsedMs = grabStart_.elapsed();
    if (!grabFailed_) {
        if (lastRetry_ != 0 && lastRetry_ == grabber_.ReadAttempts())
            reportRow(Icon(EventIcon::Error), QStringLiteral("Read disc error."));
        else
            reportRow(Icon(EventIcon::Step),
                      GrabSpeedRow(GrabSpeed(grabber_.TrackSectors(), elapsedMs), elapsedMs / 1000));
    }
    grabbing_ = false;
    emit grabbingChanged(false);
    // The grab's output, complete in its temporary; none when the grab
    // failed or was aborted before it completed.
    PendingOutput output = grabber_.TakeGrabbedOutput();
    trackEnded_ = true;
    if (grabFailed_) {
        failedRows_.insert(row_);
    } else if (output.isEmpty() && cancelled_) {
        reportRow(Icon(EventIcon::Cancel), QStringLiteral("Cancelled: '") + file_ + QStringLiteral("' was not kept"));
    } else if (output.isEmpty()) {
        reportRow(Icon(EventIcon::Error), QStringLiteral("The grab left no file for '") + file_ + QLatin1Char('\''));
        failedRows_.insert(row_);
    } else {
        saveTrack(std::move(output));
    }
    maybeResume();
}

void RipJob::saveTrack(PendingOutput output)
{
    std::function<TagSaveResult(int)> save = tagging_ ? tagging_->PrepareTags(rows_[row_].name, file_) : nullptr;
    // Tags and rename work on the file while the next track is read; at a
    // fast drive they would otherwise hold up the window's event loop.
    ++savesRunning_;
    auto held = std::make_shared<PendingOutput>(std::move(output));
    worker_->post([this, save = std::move(save), held, row = row_, ordinal = curGrab_] {
        const TagSaveResult tags = save ? save(held->descriptor()) : TagSaveResult::Saved();
        const QString file = held->target();
        QString error;
        bool placed = false;
        if (tags.fileCut()) {
            held->discard();
            error = TagsFailedText(file, tags.cause);
        } else {
            placed = held->publish(&error);
        }
        const bool tagged = tags.saved();
        PostToOwner(this, [=, this] { trackSaved(row, ordinal, file, tagged, placed, error); });
    });
}

void RipJob::trackSaved(int row, int ordinal, const QString& file, bool tagged, bool placed, const QString& error)
{
    --savesRunning_;
    if (!placed) {
        reportRow(Icon(EventIcon::Error), error);
        failedRows_.insert(row);
    } else {
        emit trackGrabbed(row, ordinal, rows_[row].name, file);
        if (!tagged)
            reportRow(Icon(EventIcon::Error), TagsNotWrittenText(file));
    }
    if (waitingForSaves_ && savesRunning_ == 0) {
        waitingForSaves_ = false;
        // The rip is over once its last file is in place; the window's
        // repaints need not come first.
        resumeStepsBeforePaints();
    }
}

void RipJob::GrabRetry(int16_t retry, int32_t sector)
{
    if (!grabbing_ || !isRunning())
        return;
    reportRow(Icon(EventIcon::Info), QStringLiteral("Attempt %1 of %2 attempts of reading the track sector %3")
                                        .arg(retry)
                                        .arg(grabber_.ReadAttempts())
                                        .arg(sector));
    lastRetry_ = retry;
    if (settings_.scratchNoticeDue && !noticeAsked_) {
        noticeAsked_ = true;
        ++questionsOpen_;
        ask({QuestionKind::Notice, ScratchedDiscText(), MsgButtons::Ok, MsgIcon::None});
        --questionsOpen_;
        maybeResume();
    }
}

void RipJob::GrabError(const QString& description)
{
    if (!grabbing_ || !isRunning())
        return;
    grabFailed_ = true;
    reportRow(Icon(EventIcon::Error), description);
}

void RipJob::cancelRip()
{
    if (!isRunning() || cancelled_)
        return;
    cancelled_ = true;
    // A progress still waiting to be shown would hide "Canceling...".
    displayPace_.drop();
    reportProgress(0);
    reportRow(Icon(EventIcon::Cancel), QStringLiteral("Cancel"));
    reportStatus(QStringLiteral("Canceling..."));
    // The rip ends as cancelled once the track in work has ended and the
    // saves still running have ended (step).
    grabber_.AbortGrab();
}

void RipJob::maybeResume()
{
    if (trackEnded_ && questionsOpen_ == 0) {
        trackEnded_ = false;
        // The drive waits for the next track: start it ahead of the
        // repaints this track's end has queued.
        resumeStepsBeforePaints();
    }
}
