#pragma once
// The conversion batch: every checked row of the input list through every
// chosen output, one output after another, as one stepped job on the window
// thread (platform/jobs/Job.h). Each turn of the event loop does one short
// piece: a row's checks, an output's set-up, or one block of the copy, so
// the window stays usable. The copy itself runs on a thread of its own
// (ConversionJobCopy), the input read ahead of it, so that neither the
// window's paints nor its turns wait in line with the encoder; its reports
// come back as posted calls, and Stop acts between its blocks.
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
// Outputs made ahead: with more than one worker the batch also makes later
// outputs (of the current file and of the next checked rows, as the window
// stands when they are planned) on threads of their own (ConversionAhead),
// up to one output per worker at a time. The batch's own order stays the
// authority: when a step comes, an output made ahead for it is put in place
// (or its copy, still running, becomes the copy in hand) only when the step
// would now be made of exactly the same (OutputPlan and the input file);
// otherwise it is dropped and the step runs as it would alone. Rows,
// counters, bars, questions and outputs are those of the batch alone. A
// failed write (a full disk) drops every output made ahead and makes the
// rest of the batch alone; an output of the batch's that failed while
// outputs made ahead were at work beside it is made once more among them,
// so that outputs made ahead never take the room of one in its turn.
//
// Stop: StopClicked pauses the copy before its next block and asks the two
// questions through JobQuestions at the next turn; the copy waits while
// they are open. Yes to the first skips the
// rest of the file (SkipFile); No to the second also ends the batch after
// the current output (StopBatch), and stopBatchChosen lets the window show
// its start button again.

#include "converter/ConversionAhead.h"
#include "converter/ConversionJobCopy.h"
#include "converter/ConverterOutputs.h"
#include "platform/jobs/Job.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class AudioFile2;
class ConverterState;
class WaitCursor;

// The thirteen output steps, in the order a file's outputs are made.
enum class OutputStepId { ACM, WMA, MP3, ADPCM, DSP, MP2, VOX, OGG, GSM, G726, G723, G721, ULAW };
constexpr int OutputStepCount = 13;

// What a step's format setter is given: the window's values as they are when
// the step runs.
struct StepParameters {
    PanelValues panel;
    int wmaProfile = 39;
    QString templateFile;
};

struct OutputStep {
    OutputStepId id;
    // The output box that chooses the step; none for the template output,
    // which is made whenever a template file was chosen.
    std::optional<ConverterOutput> box;
    const char* label;   // Label11: "--> WMA"
    const char* suffix;  // after the base name; "%1" is the WMA profile
    const char* word;    // X of "Start ConvertToX", "Stop ConvertToX"
    // Sets the step's format on the writer and returns its Status; null
    // for MP3, MP2 and Ogg, whose files the writer makes with the settings
    // last given to those encoders.
    int (*setFormat)(AudioFile2& writer, const StepParameters& parameters);
};
extern const std::array<OutputStep, OutputStepCount> OutputSteps;

// The output's full name: the base name (output folder and the input's name
// without its extension) followed by the step's suffix.
QString OutputStepName(const OutputStep& step, const QString& fileString, int wmaProfile);

// The output folder as the batch uses it: the text with a final "/"; empty
// for an empty text, which names no folder.
QString BatchOutputFolder(const QString& text);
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
    static int DefaultWorkers();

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
    // Outputs put in place from those made ahead (or taken over at work).
    int OutputsTakenAhead() const { return takenAhead_; }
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
    // (after the first block, then as the copy reports: ConversionJobCopy).
    void outputBar(double value);
    // The batch bar: done rows of maximum.
    void batchBar(int done, int maximum);
    void stopBatchChosen();

protected:
    bool step() override;
    JobOutcome cancelledOutcome() override;

private:
    enum class Phase { Begin, NextRow, NextOutput, Copy, End };

    // A row's input file, whether the batch can convert it, and the head
    // of its outputs' names (empty when it cannot).
    struct RowInput {
        QString fileName;
        QString head;
        bool valid = false;
    };
    RowInput rowInput(int position) const;

    // One turn of the batch's own order; step() adds the outputs made ahead.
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
    // False when the output failed and is to be made once more alone.
    bool closeOutput(bool mayRetry);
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

    // Outputs made ahead (ConversionJobAhead.cpp).
    void planAhead();
    bool planStep(int position, int index, const QString& fileName, const QString& fileString,
                  AudioFile2& planner, const StepParameters& parameters);
    bool aheadPlanned(int position, int index) const;
    int aheadAtWork() const;
    void dropAheadBefore(int position, int index);
    void dropAhead();
    void aheadReported(int64_t id);
    bool takeAhead(const OutputStep& step, const OutputPlan& now);

    // The copy in hand.
    const OutputStep* copying_ = nullptr;
    QString output_;
    bool copyEnded_ = false;  // the copy's end has been reported
    ConversionJobCopy copy_;
    std::unique_ptr<WaitCursor> busy_;
    // The copy in hand is the batch's own (copy_, the window's reader and
    // writer) or that of an output made ahead, taken over.
    std::unique_ptr<ConversionAhead> adopted_;
    ConversionJobCopy* activeCopy();
    AudioFile2& activeWriter();
    AudioFile2& activeReader();

    int workers_ = DefaultWorkers();
    bool aheadOff_ = false;     // after a failed write: the batch alone
    // Outputs made ahead were at work or held room while the copy in hand
    // ran: its failed write may be theirs.
    bool aheadBeside_ = false;
    bool firstStepRan_ = false; // the batch's first output is always its own
    int64_t nextAheadId_ = 0;
    int takenAhead_ = 0;
    std::vector<std::unique_ptr<ConversionAhead>> ahead_;
};
