#include "ripper/RipJob.h"

#include "ripper/RipIcons.h"
#include "ripper/RipNaming.h"
#include "ripper/RipTags.h"
#include "ripper/RipTexts.h"

#include "platform/audio/AudioFile2.h"
#include "platform/cd/AudioCDGrabber2.h"

#include <QFileInfo>

namespace {

// Names tried after a refused overwrite before the track counts as failed.
constexpr int kRefusedNames = 10000;
// The shortest time between two shows of the progress: each show repaints the
// activity text and the percent cell. The grabber's own pace at a slow drive,
// so that there every report shows; a fast drive reports a hundred times a
// second.
constexpr qint64 kDisplayMs = 250;

qint64 Stamp(const QFileInfo& info)
{
    return info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
}

}

RipJob::RipJob(AudioCDGrabber2& grabber, std::vector<RipRow> rows, RipSettings settings, RipQuestions* questions,
               RipTagging* tagging, QObject* parent)
    : Job(nullptr, parent), grabber_(grabber), rows_(std::move(rows)), settings_(std::move(settings)),
      questions_(questions), tagging_(tagging), displayTimer_(new QTimer(this))
{
    displayTimer_->setSingleShot(true);
    connect(displayTimer_, &QTimer::timeout, this, [this] { showProgress(pendingPercent_); });
}

RipJob::~RipJob()
{
    if (grabbing_)
        grabber_.AbortGrab();
    // A save in progress ends whole (it lands or leaves the file as it was);
    // its report is dropped with the job.
    if (tagSave_.joinable())
        tagSave_.join();
}

bool RipJob::step()
{
    if (!begun_ && !begin())
        return false;
    while (next_ < rows_.size()) {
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
    if (failures_ > 0)
        setOutcome(RipTracksFailed, QStringLiteral("%1 of %2 tracks were not ripped").arg(failures_).arg(countGrab_));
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
    if (questions_ && questions_->AskOverwrite(question))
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
    const QFileInfo before(file_);
    targetExisted_ = before.exists();
    targetSize_ = before.size();
    targetStamp_ = Stamp(before);
    reportRow(RipIcons::picAction, QStringLiteral("Grab track to '") + file_ + QLatin1Char('\''));
    grabStart_.start();
    if (grabber_.GrabToFile(file_) < 0) {
        failStart(grabber_.ErrorText());
        return false;
    }
    reportRow(RipIcons::picInfo, QStringLiteral("Format: ") + grabber_.OutputFile()->FormatString());
    return true;
}

void RipJob::failStart(const QString& description)
{
    grabbing_ = false;
    emit grabbingChanged(false);
    reportRow(RipIcons::picError, description);
    ++failures_;
}

void RipJob::OperationProgress(double percent)
{
    if (!grabbing_ || !isRunning())
        return;
    const bool final = percent == 100.0;
    if (final || !lastDisplay_.isValid() || lastDisplay_.elapsed() >= kDisplayMs) {
        showProgress(percent);
    } else {
        pendingPercent_ = percent;
        if (!displayTimer_->isActive())
            displayTimer_->start(int(kDisplayMs - lastDisplay_.elapsed()));
    }
    if (!final) {
        lastRetry_ = 0;
        return;
    }
    endTrack();
}

void RipJob::showProgress(double percent)
{
    displayTimer_->stop();
    lastDisplay_.start();
    const double overall = OverallPercent(percent, curGrab_, countGrab_);
    reportProgress(int(overall));
    reportStatus(CompleteText(overall));
    if (!(percent == 100.0 && cancelled_))
        emit rowPercent(row_, RowPercentText(percent));
}

void RipJob::endTrack()
{
    const int64_t elapsed = grabStart_.elapsed() / 1000;
    const int trackSeconds = 60 * grabber_.TrackMinutes() + grabber_.TrackSeconds();
    if (!grabFailed_) {
        if (lastRetry_ != 0 && lastRetry_ == grabber_.ReadAttempts())
            reportRow(RipIcons::picError, QStringLiteral("Read disc error."));
        else
            reportRow(RipIcons::picAction, GrabSpeedRow(GrabSpeed(trackSeconds, elapsed), elapsed));
    }
    grabbing_ = false;
    emit grabbingChanged(false);
    if (grabFailed_) {
        ++failures_;
    } else if (cancelled_ && !newOutputLanded()) {
        reportRow(RipIcons::picCancel, QStringLiteral("Cancelled: '") + file_ + QStringLiteral("' was not kept"));
    } else {
        emit trackGrabbed(row_, rows_[row_].name, file_);
        startTags();
    }
    trackEnded_ = true;
    maybeResume();
}

void RipJob::startTags()
{
    if (!tagging_)
        return;
    std::function<bool()> save = tagging_->PrepareTags(rows_[row_].name, file_);
    if (!save)
        return;
    // Saving tags copies the whole file, which would hold up the window's
    // event loop for as long as a fast drive takes to read the track.
    tagsSaving_ = true;
    tagSave_ = std::thread([this, save = std::move(save), file = file_] {
        const bool written = save();
        QMetaObject::invokeMethod(this, [this, written, file] { tagsSaved(written, file); }, Qt::QueuedConnection);
    });
}

void RipJob::tagsSaved(bool written, const QString& file)
{
    if (tagSave_.joinable())
        tagSave_.join();
    tagsSaving_ = false;
    if (!written)
        reportRow(RipIcons::picError, TagsNotWrittenText(file));
    maybeResume();
}

bool RipJob::newOutputLanded() const
{
    const QFileInfo after(file_);
    if (!after.exists())
        return false;
    return !targetExisted_ || after.size() != targetSize_ || Stamp(after) != targetStamp_;
}

void RipJob::GrabRetry(int16_t retry, int32_t sector)
{
    if (!grabbing_ || !isRunning())
        return;
    reportRow(RipIcons::picAsteric, QStringLiteral("Attempt %1 of %2 attempts of reading the track sector %3")
                                        .arg(retry)
                                        .arg(grabber_.ReadAttempts())
                                        .arg(sector));
    lastRetry_ = retry;
    if (settings_.scratchNoticeDue && !noticeAsked_ && questions_) {
        noticeAsked_ = true;
        ++questionsOpen_;
        questions_->ScratchedDiscNotice();
        --questionsOpen_;
        maybeResume();
    }
}

void RipJob::GrabError(const QString& description)
{
    if (!grabbing_ || !isRunning())
        return;
    grabFailed_ = true;
    reportRow(RipIcons::picError, description);
}

void RipJob::cancelRip()
{
    if (!isRunning() || cancelled_)
        return;
    cancelled_ = true;
    // A progress still waiting to be shown would hide "Canceling...".
    displayTimer_->stop();
    reportProgress(0);
    reportRow(RipIcons::picCancel, QStringLiteral("Cancel"));
    reportStatus(QStringLiteral("Canceling..."));
    grabber_.AbortGrab();
    cancel();
}

void RipJob::maybeResume()
{
    if (trackEnded_ && questionsOpen_ == 0 && !tagsSaving_) {
        trackEnded_ = false;
        resumeSteps();
    }
}
