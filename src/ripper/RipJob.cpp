#include "ripper/RipJob.h"

#include "ripper/RipIcons.h"
#include "ripper/RipNaming.h"
#include "ripper/RipTexts.h"

#include "platform/audio/AudioFile2.h"
#include "platform/cd/AudioCDGrabber2.h"

#include <QFileInfo>

namespace {

// Names tried after a refused overwrite before the track counts as failed.
constexpr int kRefusedNames = 10000;

qint64 Stamp(const QFileInfo& info)
{
    return info.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch();
}

}

RipJob::RipJob(AudioCDGrabber2& grabber, std::vector<RipRow> rows, RipSettings settings, RipQuestions* questions,
               QObject* parent)
    : Job(nullptr, parent), grabber_(grabber), rows_(std::move(rows)), settings_(std::move(settings)),
      questions_(questions)
{
}

RipJob::~RipJob()
{
    if (grabbing_)
        grabber_.AbortGrab();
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
    const double overall = OverallPercent(percent, curGrab_, countGrab_);
    reportProgress(int(overall));
    reportStatus(CompleteText(overall));
    const bool final = percent == 100.0;
    if (!(final && cancelled_))
        emit rowPercent(row_, RowPercentText(percent));
    if (!final) {
        lastRetry_ = 0;
        return;
    }
    endTrack();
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
    }
    trackEnded_ = true;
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
    reportProgress(0);
    reportRow(RipIcons::picCancel, QStringLiteral("Cancel"));
    reportStatus(QStringLiteral("Canceling..."));
    grabber_.AbortGrab();
    cancel();
}

void RipJob::maybeResume()
{
    if (trackEnded_ && questionsOpen_ == 0) {
        trackEnded_ = false;
        resumeSteps();
    }
}
