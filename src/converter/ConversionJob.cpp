#include "converter/ConversionJob.h"

#include "common/skin/EventsSheet.h"
#include "converter/ConverterState.h"
#include "platform/audio/AudioFile2.h"
#include "platform/files/FolderProbe.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/jobs/PostToOwner.h"
#include "platform/ui/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

namespace {

constexpr int StepRow = int(EventIcon::Step);
constexpr int ErrorRow = int(EventIcon::Error);

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}

bool OutputFolderUsable(const QString& folder)
{
    // A probe name already taken (the user's own demo1234567.dat) is passed
    // over for another.
    return !folder.isEmpty() && QFileInfo(folder).isDir() && FolderTakesNewFile(folder, [](int attempt) {
        return attempt == 0 ? QStringLiteral("demo1234567.dat") : QStringLiteral("demo1234567-%1.dat").arg(attempt);
    }, 100);
}

QString DoneText(int failedOutputs)
{
    if (failedOutputs == 0)
        return QStringLiteral("Done!");
    return QStringLiteral("Done!\n%1 %2 failed: see the list")
        .arg(failedOutputs)
        .arg(failedOutputs == 1 ? QStringLiteral("output") : QStringLiteral("outputs"));
}

QString ConversionJob::InvalidInputText(const QString& fileName)
{
    return QStringLiteral("Invalid input file name: ") + fileName;
}

ConversionJob::ConversionJob(ConverterState& state, JobQuestions* questions, QObject* parent)
    : Job(questions, parent), state_(state),
      early_(std::make_unique<EarlyOutputs>(this, workerCount_, *threads_,
                                            [this](int64_t id) { earlyReported(id); }))
{
}

ConversionJob::~ConversionJob()
{
    // Released mid-copy (the window goes): nothing half-written stays.
    endThreads();
}

void ConversionJob::endThreads()
{
    if (output_) {
        output_->copy().stop();
        if (copying_)
            output_->writer().AbortFile();
        closeInputs();
    }
    // The outputs made early go before the threads their copies ran on.
    early_.reset();
    threads_.reset();
}

int ConversionJob::DefaultWorkerCount()
{
    const int set = qEnvironmentVariableIntValue("TUNEMILL_CONVERT_WORKERS");
    return set > 0 ? set : std::max(1, QThread::idealThreadCount());
}

void ConversionJob::StopClicked()
{
    if (!isRunning())
        return;
    stopAsked_ = true;
    // The copy waits before its next block; the questions come at the
    // next turn.
    if (output_ && !copyEnded_) {
        output_->copy().pause();
        resumeSteps();
    }
}

void ConversionJob::SkipFile()
{
    flgConvert_ = false;
    emit outputBar(0);
    if (output_)
        output_->copy().skip();
}

void ConversionJob::StopBatch()
{
    stopAll_ = true;
}

bool ConversionJob::step()
{
    const bool more = stepSerial();
    if (more)
        planEarly();
    return more;
}

bool ConversionJob::stepSerial()
{
    if (stopAsked_) {
        askStop();
        if (output_ && !copyEnded_) {
            output_->copy().resume();
            holdSteps();
        }
        return true;
    }
    switch (phase_) {
    case Phase::Begin: begin(); break;
    case Phase::NextRow: nextRow(); break;
    case Phase::NextOutput: nextOutput(); break;
    case Phase::Copy:
        // Woken before the copy's end (by Stop): wait for it again.
        if (!copyEnded_)
            holdSteps();
        else
            endOfCopy();
        break;
    case Phase::End:
        endThreads();
        stopAll_ = false;
        flgConvert_ = false;
        setOutcome(failed_, DoneText(failed_));
        return false;
    }
    return true;
}

JobOutcome ConversionJob::cancelledOutcome()
{
    endThreads();
    return Job::cancelledOutcome();
}

void ConversionJob::begin()
{
    stopAll_ = false;
    // The hidden copies that killed batches left in the output folder.
    if (const QString folder = BatchOutputFolder(state_.OutputFolderText()); !folder.isEmpty())
        RemoveDeadTemporaries(folder);
    allCheck_ = checkedRows();
    created_ = 0;
    converted_ = 0;
    reportCounters();
    emit batchBar(0, allCheck_);
    rowCount_ = state_.InputRowCount();
    position_ = 0;
    phase_ = Phase::NextRow;
}

void ConversionJob::nextRow()
{
    ++position_;
    if (stopAll_ || position_ > rowCount_) {
        phase_ = Phase::End;
        return;
    }
    early_->dropBefore(position_, 0);
    // A row that went (the type filter refilled the list) is passed over.
    if (position_ <= state_.InputRowCount() && state_.InputRowChecked(position_)) {
        beginFile(position_);
        return;
    }
    converted_ = doneRows_;
    reportCounters();
    if (stopAll_)
        phase_ = Phase::End;
}

void ConversionJob::beginFile(int position)
{
    const QString name = state_.InputRowName(position);
    emit currentFile(QStringLiteral("Current File: ") + name);
    const BatchRowInput input = RowInputOf(state_, position);
    fileName_ = input.fileName;
    if (!input.valid) {
        ask({QuestionKind::Other, InvalidInputText(fileName_), MsgButtons::Ok, MsgIcon::Critical});
        endFile();
        return;
    }
    fileString_ = input.head;
    flgConvert_ = true;
    stepIndex_ = 0;
    phase_ = Phase::NextOutput;
}

void ConversionJob::endFile()
{
    flgConvert_ = false;
    ++doneRows_;
    emit batchBar(doneRows_, allCheck_);
    converted_ = doneRows_;
    reportCounters();
    phase_ = stopAll_ ? Phase::End : Phase::NextRow;
}

void ConversionJob::nextOutput()
{
    // After the stop of the batch the file's later outputs are neither
    // made nor counted.
    if (stopAll_) {
        endFile();
        return;
    }
    // Each output's box is read when the file reaches it.
    while (stepIndex_ < OutputStepCount) {
        const OutputStep& step = OutputSteps[size_t(stepIndex_++)];
        if (StepChosen(state_, step, CurrentStepParameters(state_))) {
            reportStatus(QString::fromLatin1(step.label));
            runOutput(step);
            return;
        }
    }
    endFile();
}

void ConversionJob::runOutput(const OutputStep& step)
{
    if (!flgConvert_) {
        countOutput();
        return;
    }
    const int index = int(&step - OutputSteps.data());
    early_->dropBefore(position_, index);
    firstStepRan_ = true;
    reportRow(StepRow, QStringLiteral("Start ConvertTo") + QString::fromLatin1(step.word));
    const StepParameters parameters = CurrentStepParameters(state_);
    AudioFile2& writer = state_.Writer();
    // A refused format stays the writer's setting for its family, so the
    // create below fails with the refusal as its reason.
    if (step.setFormat)
        step.setFormat(writer, parameters);
    target_ = OutputStepName(step, fileString_, parameters.wmaProfile);
    if (takeEarly(step, {position_, index, fileName_, target_, writer.OutputFormatFor(target_)}))
        return;
    copyOutput(step);
}

void ConversionJob::copyOutput(const OutputStep& step)
{
    AudioFile2& writer = state_.Writer();
    AudioFile2& reader = state_.Reader();
    // The WMA step opens its input first, as a probe: an input the reader
    // cannot open makes no WMA output and writes no stop row. The input it
    // opened is the copy's (opening it twice cost an MP3's or a WAV's
    // opening again for every WMA output).
    const bool probed = step.id == OutputStepId::WMA;
    if (probed && reader.OpenFile(fileName_, 0, 1) < 0) {
        fail(step, reader.ErrorText());
        reader.CloseFile();
        countOutput();
        return;
    }

    // The copy: both files open, then the blocks on a worker.
    busy_ = std::make_unique<WaitCursor>();
    emit outputBar(0.001);
    output_ = std::make_unique<ConversionOutput>(reader, writer, *threads_,
                                                 [this] { PostToOwner(this, [this] { copyReported(); }); });
    copying_ = &step;
    earlyBeside_ = !early_->empty();
    switch (output_->copy().start(reader, fileName_, writer, target_, OutputCopy::Watch::Shown, probed)) {
    case OutputCopy::Started::Copying:
        copyEnded_ = false;
        phase_ = Phase::Copy;
        holdSteps();
        return;
    case OutputCopy::Started::InputFailed:
        fail(step, reader.ErrorText());
        break;
    case OutputCopy::Started::CreateFailed:
        // A refused format is no lack of room.
        if (writer.OutputFormatFor(target_) && retryAlone()) {
            closeInputs();
            return copyOutput(step);
        }
        fail(step, writer.ErrorText());
        break;
    }
    closeInputs();
    reportRow(StepRow, QStringLiteral("Stop ConvertTo") + QString::fromLatin1(step.word));
    countOutput();
}

void ConversionJob::copyAgain()
{
    const OutputStep& step = *copying_;
    closeInputs();
    copyOutput(step);
}

bool ConversionJob::retryAlone()
{
    // Outputs made early may have taken the room this one lacked, even
    // those that failed and went already: they go, and the batch goes on
    // alone. Once alone, a failure is the output's own.
    if (!output_->madeEarly() && !earlyBeside_)
        return false;
    earlyBeside_ = false;
    early_->turnOff();
    return true;
}

void ConversionJob::copyReported()
{
    if (!output_ || copyEnded_)
        return;
    const OutputCopy::State copy = output_->copy().state();
    // After a skip the bar stays at 0 until the copy's end.
    if (flgConvert_ && copy.blocks > 0 && copy.length > 0)
        emit outputBar(100.0 * double(copy.doneFrames) / double(copy.length));
    if (copy.awaitingAcknowledge)
        output_->copy().acknowledge();
    if (copy.end != OutputCopy::End::Running) {
        copyEnded_ = true;
        resumeSteps();
    }
}

void ConversionJob::endOfCopy()
{
    const OutputCopy::State copy = output_->copy().state();
    AudioFile2& writer = output_->writer();
    switch (copy.end) {
    case OutputCopy::End::WriteFailed:
        writer.AbortFile();
        if (retryAlone())
            return copyAgain();
        fail(*copying_, copy.error);
        break;
    case OutputCopy::End::Stopped:
        // Only a release or a cancel stops a copy, and neither keeps it.
        writer.AbortFile();
        break;
    case OutputCopy::End::Skipped:
        // An output that would replace its own input with its start is
        // dropped; any other keeps what was copied.
        if (sameFile(fileName_, target_))
            writer.AbortFile();
        else
            publish(closeFile());
        break;
    default: {
        const bool whole = closeFile();
        if (!whole && retryCut())
            return copyAgain();
        publish(whole);
        break;
    }
    }
    endCopy();
}

bool ConversionJob::closeFile()
{
    emit outputBar(100);
    AudioFile2& writer = output_->writer();
    writer.CloseFile();
    return writer.Status() >= 0;
}

bool ConversionJob::retryCut()
{
    // An output made early and taken over holds even an output that ended
    // cut: it goes before the output is made again.
    if (!retryAlone())
        return false;
    output_->writer().TakeHeldOutput().discard();
    return true;
}

void ConversionJob::publish(bool whole)
{
    AudioFile2& writer = output_->writer();
    if (!whole) {
        // Kept as the batch alone keeps a cut output.
        PendingOutput held = writer.TakeHeldOutput();
        if (!held.isEmpty())
            held.publish();
        fail(*copying_, writer.ErrorText());
        return;
    }
    // An output made early holds its output until now.
    QString why;
    if (output_->madeEarly() && !writer.TakeHeldOutput().publish(&why))
        fail(*copying_, why);
}

void ConversionJob::endCopy()
{
    const OutputStep& step = *copying_;
    closeInputs();
    reportRow(StepRow, QStringLiteral("Stop ConvertTo") + QString::fromLatin1(step.word));
    countOutput();
}

void ConversionJob::closeInputs()
{
    if (output_) {
        output_->copy().stop();
        output_->reader().CloseFile();
        output_.reset();
    }
    copying_ = nullptr;
    busy_.reset();
    emit outputBar(0.001);
}

void ConversionJob::countOutput()
{
    ++created_;
    reportCounters();
    phase_ = Phase::NextOutput;
    if (stopAll_)
        endFile();
}

void ConversionJob::fail(const OutputStep& step, const QString& why)
{
    ++failed_;
    reportRow(ErrorRow, QStringLiteral("Error ConvertTo") + QString::fromLatin1(step.word) + QStringLiteral(": ") + why);
}

void ConversionJob::askStop()
{
    stopAsked_ = false;
    if (ask({QuestionKind::Other, QStringLiteral("Do you want to skip current file?"), MsgButtons::YesNo,
             MsgIcon::Exclamation}) != MsgResult::Yes)
        return;
    SkipFile();
    if (checkedRows() >= 2
        && ask({QuestionKind::GoOn, QStringLiteral("Do you want to convert the next file?"), MsgButtons::YesNo,
                MsgIcon::Exclamation}) == MsgResult::No) {
        StopBatch();
        emit stopBatchChosen();
    }
}

int ConversionJob::checkedRows() const
{
    int count = 0;
    for (int p = 1; p <= state_.InputRowCount(); ++p)
        if (state_.InputRowChecked(p))
            ++count;
    return count;
}

void ConversionJob::reportCounters()
{
    emit countersChanged(created_, converted_, allCheck_);
}

void ConversionJob::planEarly()
{
    if (!firstStepRan_ || stopAll_ || !isRunning() || !early_)
        return;
    if (early_->plan(state_, {position_, stepIndex_, flgConvert_, fileName_, fileString_}) > 0 && copying_)
        earlyBeside_ = true;
}

void ConversionJob::earlyReported(int64_t id)
{
    if (output_ && output_->id() == id) {
        copyReported();
        return;
    }
    // Reported after the batch's end: the output went with the batch.
    if (!early_)
        return;
    early_->reported(id);
    planEarly();
}

bool ConversionJob::takeEarly(const OutputStep& step, const OutputPlan& now)
{
    std::unique_ptr<ConversionEarlyOutput> early = early_->take(now);
    if (!early)
        return false;
    copying_ = &step;
    ++takenEarly_;
    emit outputBar(0.001);
    if (early->stage() == ConversionEarlyOutput::Stage::Made) {
        emit outputBar(100);
        QString why;
        if (!early->takeOutput().publish(&why))
            fail(step, why);
        endCopy();
        return true;
    }
    // Still at work: it becomes the output in hand, its copy shown from now
    // on.
    output_ = std::move(early);
    output_->copy().show();
    busy_ = std::make_unique<WaitCursor>();
    copyEnded_ = false;
    phase_ = Phase::Copy;
    holdSteps();
    copyReported();
    return true;
}
