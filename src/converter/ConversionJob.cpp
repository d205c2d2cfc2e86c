#include "converter/ConversionJob.h"

#include "common/records/FileSafety.h"
#include "common/skin/EventsSheet.h"
#include "converter/ConverterInputs.h"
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

int setTemplate(AudioFile2& w, const StepParameters& p) { return w.SetFormatFromFile(p.templateFile); }
int setWma(AudioFile2& w, const StepParameters& p) { return w.SetFormatWMA(p.wmaProfile); }
int setAdpcm(AudioFile2& w, const StepParameters& p)
{
    return w.SetFormatADPCM(OutputRate(OutADPCM, p.panel.Frequency), p.panel.Channels);
}
int setDsp(AudioFile2& w, const StepParameters&) { return w.SetFormatDSP(); }
int setVox(AudioFile2& w, const StepParameters& p) { return w.SetFormatVOX(OutputRate(OutVOX, p.panel.Frequency)); }
int setGsm(AudioFile2& w, const StepParameters& p) { return w.SetFormatGSM(OutputRate(OutGSM, p.panel.Frequency)); }
int setG726(AudioFile2& w, const StepParameters& p)
{
    return w.SetFormatG726(OutputRate(OutG726, p.panel.Frequency), p.panel.G726Bits);
}
int setG723(AudioFile2& w, const StepParameters& p)
{
    return w.SetFormatG723(OutputRate(OutG723, p.panel.Frequency), p.panel.G723Bits);
}
int setG721(AudioFile2& w, const StepParameters& p) { return w.SetFormatG721(OutputRate(OutG721, p.panel.Frequency)); }
// Compression 2 is A-law, although the step's name and rows say ULAW.
int setAlaw(AudioFile2& w, const StepParameters& p)
{
    return w.SetFormatRAW(2, OutputRate(OutULAW, p.panel.Frequency), p.panel.Channels, 16);
}

bool sameFile(const QString& a, const QString& b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}

const std::array<OutputStep, OutputStepCount> OutputSteps = {{
    {OutputStepId::ACM, std::nullopt, "--> ACM", "_ACM.wav", "ACM", setTemplate},
    {OutputStepId::WMA, OutWMA, "--> WMA", "_%1.wma", "WMA", setWma},
    {OutputStepId::MP3, OutMP3, "--> MP3", ".mp3", "MP3", nullptr},
    {OutputStepId::ADPCM, OutADPCM, "--> ADPCM", "_ADPCM.wav", "ADPCM", setAdpcm},
    {OutputStepId::DSP, OutDSP, "--> DSP", "_DSP.wav", "DSP", setDsp},
    {OutputStepId::MP2, OutMP2, "--> MP2", ".mp2", "MP2", nullptr},
    {OutputStepId::VOX, OutVOX, "--> VOX", ".vox", "VOX", setVox},
    {OutputStepId::OGG, OutOGG, "--> OGG", ".ogg", "Ogg", nullptr},
    {OutputStepId::GSM, OutGSM, "--> GSM", "_GSM.wav", "GSM", setGsm},
    {OutputStepId::G726, OutG726, "--> G.726", ".g726", "G726", setG726},
    {OutputStepId::G723, OutG723, "--> G.723", ".g723", "G723", setG723},
    {OutputStepId::G721, OutG721, "--> G.721", ".g721", "G721", setG721},
    {OutputStepId::ULAW, OutULAW, "--> A-LAW", "_ULAW.raw", "ULAW", setAlaw},
}};

QString OutputStepName(const OutputStep& step, const QString& fileString, int wmaProfile)
{
    QString suffix = QString::fromLatin1(step.suffix);
    if (step.id == OutputStepId::WMA)
        suffix = suffix.arg(wmaProfile);
    return fileString + suffix;
}

QString BatchOutputFolder(const QString& text)
{
    if (text.isEmpty())
        return {};
    return text.endsWith('/') ? text : text + '/';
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
      copy_([this] { PostToOwner(this, [this] { copyReported(); }); })
{
}

ConversionJob::~ConversionJob()
{
    // Released mid-copy (the window goes): nothing half-written stays.
    activeCopy()->stop();
    if (copying_) {
        activeWriter().AbortFile();
        closeInputs();
    }
    dropAhead();
}

int ConversionJob::DefaultWorkers()
{
    const int set = qEnvironmentVariableIntValue("TUNEMILL_CONVERT_WORKERS");
    return set > 0 ? set : std::max(1, QThread::idealThreadCount());
}

ConversionJobCopy* ConversionJob::activeCopy()
{
    return adopted_ ? &adopted_->copy() : &copy_;
}

AudioFile2& ConversionJob::activeWriter()
{
    return adopted_ ? adopted_->writer() : state_.Writer();
}

AudioFile2& ConversionJob::activeReader()
{
    return adopted_ ? adopted_->reader() : state_.Reader();
}

void ConversionJob::StopClicked()
{
    if (!isRunning())
        return;
    stopAsked_ = true;
    // The copy waits before its next block; the questions come at the
    // next turn.
    if (copying_ && !copyEnded_) {
        activeCopy()->pause();
        resumeSteps();
    }
}

void ConversionJob::SkipFile()
{
    flgConvert_ = false;
    emit outputBar(0);
    if (copying_)
        activeCopy()->skip();
}

void ConversionJob::StopBatch()
{
    stopAll_ = true;
}

bool ConversionJob::step()
{
    const bool more = stepSerial();
    if (more)
        planAhead();
    return more;
}

bool ConversionJob::stepSerial()
{
    if (stopAsked_) {
        askStop();
        if (copying_ && !copyEnded_) {
            activeCopy()->resume();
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
        dropAhead();
        stopAll_ = false;
        flgConvert_ = false;
        setOutcome(failed_, DoneText(failed_));
        return false;
    }
    return true;
}

JobOutcome ConversionJob::cancelledOutcome()
{
    activeCopy()->stop();
    if (copying_) {
        activeWriter().AbortFile();
        closeInputs();
    }
    dropAhead();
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
    dropAheadBefore(position_, 0);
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

ConversionJob::RowInput ConversionJob::rowInput(int position) const
{
    const QString name = state_.InputRowName(position);
    QString folder = state_.InputRowFolder(position);
    if (!folder.endsWith('/'))
        folder += '/';
    RowInput input;
    input.fileName = folder + name;
    input.valid = IsNormalFile(input.fileName) && name.contains('.');
    if (input.valid) {
        QString tail;
        GetFileHead(BatchOutputFolder(state_.OutputFolderText()) + name, input.head, tail);
    }
    return input;
}

void ConversionJob::beginFile(int position)
{
    const QString name = state_.InputRowName(position);
    emit currentFile(QStringLiteral("Current File: ") + name);
    const RowInput input = rowInput(position);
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
        const bool chosen = step.box ? state_.OutputChosen(*step.box) : !state_.TemplateFile().isEmpty();
        if (chosen) {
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
    dropAheadBefore(position_, index);
    firstStepRan_ = true;
    reportRow(StepRow, QStringLiteral("Start ConvertTo") + QString::fromLatin1(step.word));
    const StepParameters parameters{state_.Panel(), state_.WmaProfile(), state_.TemplateFile()};
    AudioFile2& writer = state_.Writer();
    // A refused format stays the writer's setting for its family, so the
    // create below fails with the refusal as its reason.
    if (step.setFormat)
        step.setFormat(writer, parameters);
    output_ = OutputStepName(step, fileString_, parameters.wmaProfile);
    if (takeAhead(step, {position_, index, fileName_, output_, writer.OutputFormatFor(output_)}))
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

    // The copy: both files open, then the blocks on the copy's thread.
    busy_ = std::make_unique<WaitCursor>();
    emit outputBar(0.001);
    copying_ = &step;
    if (!probed && reader.OpenFile(fileName_, 0, 1) < 0) {
        fail(step, reader.ErrorText());
    } else {
        const int rate = reader.PCMSampleRate();
        const int channels = reader.PCMChannels();
        // The first block is read while the encoder sets itself up.
        copy_.read(reader, std::max(1, rate));
        if (writer.CreateFile(output_, 0) >= 0) {
            writer.SetInputFormat(rate, channels);
            copyEnded_ = false;
            copy_.write(writer);
            phase_ = Phase::Copy;
            holdSteps();
            return;
        }
        // A refused format is no lack of room.
        if (writer.OutputFormatFor(output_) && retryAlone()) {
            closeInputs();
            return copyOutput(step);
        }
        fail(step, writer.ErrorText());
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
    // Outputs made ahead may hold the room this one lacked: they go, and
    // the batch goes on alone.
    if (!adopted_ && (aheadOff_ || ahead_.empty()))
        return false;
    aheadOff_ = true;
    dropAhead();
    return true;
}

void ConversionJob::copyReported()
{
    if (!copying_ || copyEnded_)
        return;
    const ConversionJobCopy::State copy = activeCopy()->state();
    // After a skip the bar stays at 0 until the copy's end.
    if (flgConvert_ && copy.blocks > 0 && copy.length > 0)
        emit outputBar(100.0 * double(copy.doneFrames) / double(copy.length));
    if (copy.awaitingAcknowledge)
        activeCopy()->acknowledge();
    if (copy.end != ConversionJobCopy::End::Running) {
        copyEnded_ = true;
        resumeSteps();
    }
}

void ConversionJob::endOfCopy()
{
    const ConversionJobCopy::State copy = activeCopy()->state();
    AudioFile2& writer = activeWriter();
    switch (copy.end) {
    case ConversionJobCopy::End::WriteFailed:
        writer.AbortFile();
        if (retryAlone())
            return copyAgain();
        fail(*copying_, copy.error);
        break;
    case ConversionJobCopy::End::Stopped:
        // Only a release or a cancel stops a copy, and neither keeps it.
        writer.AbortFile();
        break;
    case ConversionJobCopy::End::Skipped:
        // An output that would replace its own input with its start is
        // dropped; any other keeps what was copied.
        if (sameFile(fileName_, output_))
            writer.AbortFile();
        else
            closeOutput(false);
        break;
    default:
        if (!closeOutput(true))
            return copyAgain();
        break;
    }
    endCopy();
}

bool ConversionJob::closeOutput(bool mayRetry)
{
    emit outputBar(100);
    AudioFile2& writer = activeWriter();
    writer.CloseFile();
    if (writer.Status() < 0) {
        // A copy taken over holds even an output that ended cut: it goes
        // before the output is made again, or is kept as the batch alone
        // keeps it.
        PendingOutput held = writer.TakeHeldOutput();
        if (mayRetry && retryAlone()) {
            held.discard();
            return false;
        }
        if (!held.isEmpty())
            held.publish();
        fail(*copying_, writer.ErrorText());
        return true;
    }
    // A copy taken over from the outputs made ahead holds its output.
    QString why;
    if (adopted_ && !writer.TakeHeldOutput().publish(&why))
        fail(*copying_, why);
    return true;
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
    activeCopy()->stop();
    activeReader().CloseFile();
    adopted_.reset();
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
