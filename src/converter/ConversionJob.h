#pragma once
// The conversion batch: every checked row of the input list through every
// chosen output, one output after another, as one stepped job on the window
// thread (platform/jobs/Job.h). Each turn of the event loop does one short
// piece: a row's checks, an output's set-up, or one block of the copy, so
// the window stays usable. The copy itself runs on one of the batch's
// threads (ConversionOutput, OutputCopy), its input decoded ahead of it
// (ConversionInputPrefetch), so that neither the window's paints nor its
// turns wait in line with the encoder; its reports come back as posted
// calls, and Stop acts between its blocks.
//
// The job reads the window late, through ConverterState: a row when the loop
// reaches it, an output's box and the panel's values when that output's step
// runs, the writer's MP3, MP2 and Ogg settings when its file is created.
//
// Reports: eventRow (icon 1 a step's start and stop rows, 3 an output not
// made: "Error ConvertTo" + the step's word + ": " + the writer's or reader's
// reason), statusText (the output being made, "--> WMA"), currentFile
// ("Current File: " + the row's name), counters, both bars, and finished
// (the number of outputs that failed, DoneText of it).
//
// Outputs made early: with more than one worker the batch also makes later
// outputs (of the current file and of the next checked rows, as the window
// stands when they are planned; EarlyOutputs) on the same bounded
// pool of threads as its own copy, up to one output per worker at a time;
// the copies' read-ahead runs on it too, so the batch works on at most
// DefaultWorkerCount() threads.
// The batch's own order stays the authority: when a step comes, an output
// made early for it is put in place (or, its copy still running, becomes
// the output in hand) only when the step would now be made of exactly the
// same (OutputPlan and the input file); otherwise it is dropped and the step
// runs as it would alone. Rows, counters, bars, questions and outputs are
// those of the batch alone. A failed write (a full disk) drops every output
// made early and makes the rest of the batch alone; an output of the
// batch's that failed while outputs made early were at work beside it is
// made once more among them, so that outputs made early never take the
// room of one in its turn.
//
// Stop: StopClicked pauses the copy before its next block and asks the two
// questions through JobQuestions at the next turn; the copy waits while
// they are open. Yes to the first skips the
// rest of the file (SkipFile); No to the second also ends the batch after
// the current output (StopBatch), and stopBatchChosen lets the window show
// its start button again.

#include "converter/EarlyOutputs.h"
#include "converter/ConversionOutput.h"
#include "converter/ConversionSteps.h"
#include "platform/jobs/Job.h"
#include "platform/jobs/WorkerPool.h"

#include <QString>

#include <cstdint>
#include <memory>

class AudioFile2;
class ConverterState;
class WaitCursor;

// True when a new file can be created in folder. The probe file
// "demo1234567.dat" is created exclusively (another name when one exists, so
// that no file of the user's is truncated) and removed again.
bool OutputFolderUsable(const QString& folder);

// "Done!", with a second line when outputs failed: "2 outputs failed: see
// the list".
QString DoneText(int failedOutputs);

class ConversionJob : public Job {
    Q_OBJECT
public:
    // state outlives the job; questions answer the stop questions and show
    // the message of an invalid input.
    ConversionJob(ConverterState& state, JobQuestions* questions, QObject* parent = nullptr);
    ~ConversionJob() override;

    // Outputs made at once, the batch's own copy among them: 1 makes the
    // batch alone. By default TUNEMILL_CONVERT_WORKERS, else one per core.
    static int DefaultWorkerCount();

    // The user's Stop: the questions come at the next block.
    void StopClicked();
    // Ends the copy after the block in hand; the file's later outputs do
    // nothing (each still counted).
    void SkipFile();
    // Ends the batch after the current output.
    void StopBatch();

    // The batch's state, as the window shows it.
    int32_t CreatedFiles() const { return created_; }
    int32_t ConvertedFiles() const { return converted_; }
    int32_t AllCheck() const { return allCheck_; }
    int FailedOutputs() const { return failed_; }
    // Outputs put in place from those made early (or taken over at work).
    int OutputsTakenEarly() const { return takenEarly_; }
    bool flgConvert() const { return flgConvert_; }
    bool StopAll() const { return stopAll_; }
    QString FileName() const { return fileName_; }
    QString FileString() const { return fileString_; }

    // A message box of the batch: "Invalid input file name: " + the name.
    static QString InvalidInputText(const QString& fileName);

signals:
    void countersChanged(int32_t created, int32_t converted, int32_t total);
    void currentFile(const QString& text);
    // The output bar: 0.001 before and after a copy, 0 to 100 during it
    // (after the first block, then as the copy reports: OutputCopy).
    void outputBar(double value);
    // The batch bar: done rows of maximum.
    void batchBar(int done, int maximum);
    void stopBatchChosen();

protected:
    bool step() override;
    JobOutcome cancelledOutcome() override;

private:
    enum class Phase { Begin, NextRow, NextOutput, Copy, End };

    // One turn of the batch's own order; step() adds the outputs made early.
    bool stepSerial();
    void begin();
    void nextRow();
    void beginFile(int position);
    void endFile();
    void nextOutput();
    void runOutput(const OutputStep& step);
    void copyOutput(const OutputStep& step);
    bool retryAlone();
    void copyReported();
    void endOfCopy();
    // The end of a copy that is kept, in three steps. Closes the output's
    // file; false when the writer failed and the file is cut.
    bool closeFile();
    // A cut output goes, to be made once more alone, when outputs made early
    // may have taken its room; false when it is the output's own failure.
    bool retryCut();
    // Puts the closed output in place (one made early from its held
    // temporary; a cut one as the batch alone keeps it) and reports a
    // failure.
    void publish(bool whole);
    void copyAgain();
    void endCopy();
    void countOutput();
    void fail(const OutputStep& step, const QString& why);
    void closeInputs();
    void askStop();
    int checkedRows() const;
    void reportCounters();

    ConverterState& state_;
    Phase phase_ = Phase::Begin;
    int rowCount_ = 0;
    int position_ = 0;
    int doneRows_ = 0;
    int stepIndex_ = 0;
    int32_t created_ = 0;
    int32_t converted_ = 0;
    int32_t allCheck_ = 0;
    int failed_ = 0;
    bool flgConvert_ = false;
    bool stopAll_ = false;
    bool stopAsked_ = false;
    QString fileName_;
    QString fileString_;

    // Outputs made early.
    void planEarly();
    void earlyReported(int64_t id);
    bool takeEarly(const OutputStep& step, const OutputPlan& now);

    // The step in hand and its output's name.
    const OutputStep* copying_ = nullptr;
    QString target_;
    bool copyEnded_ = false;  // the copy's end has been reported
    // Outputs made early were at work or held room while the copy in hand
    // ran: its failed write may be theirs.
    bool earlyBeside_ = false;
    std::unique_ptr<WaitCursor> busy_;

    // The threads of every copy and read-ahead, the batch's own and those of
    // the outputs made early, from the job's start to the batch's end: an
    // ended batch holds no thread (endThreads).
    void endThreads();
    const int workerCount_ = DefaultWorkerCount();
    std::unique_ptr<WorkerPool> threads_ = std::make_unique<WorkerPool>(workerCount_);
    std::unique_ptr<EarlyOutputs> early_;
    // The output whose copy is in hand: the batch's own (over the window's
    // reader and writer) or one made early, taken over.
    std::unique_ptr<ConversionOutput> output_;
    bool firstStepRan_ = false; // the batch's first output is always its own
    int takenEarly_ = 0;
};
