#pragma once
// The outputs the conversion batch makes early, before their steps come: which to
// make while the batch goes through its own order (ConversionJob), and
// whether the batch takes one or drops it when its step comes.
//
// Planning reads the window as it stands then, as the steps would read it
// (ConversionSteps.h): the later steps of the file in hand and the steps of
// the next checked rows, no further than a few rows on. Of those, the
// outputs with the most encoding work start first (the step's effort by the
// input's size), so that a file's longest output does not start last and
// the batch's time is that output's. At most workerCount - 1 are at work at
// once, since one worker is the batch's own copy's, and at most two for
// each worker are held on disk, those at work included.
//
// Everything here runs on the owner's (the window's) thread; the copies run
// on the batch's WorkerPool, beside the batch's own. An output made early
// reports its copy's end alone: it wakes the window thread once.

#include "converter/ConversionEarlyOutput.h"
#include "converter/ConversionSteps.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AudioFile2;
class ConverterState;
class QObject;
class WorkerPool;

// Where the batch stands in its own order.
struct BatchPlace {
    int position = 0;         // the row in hand, 1-based
    int stepIndex = 0;        // its next step
    bool converting = false;  // the row's later steps are still to be made
    QString fileName;
    QString fileString;
};

class EarlyOutputs {
public:
    // reported(id) comes on owner's thread whenever the copy of output id
    // reports.
    EarlyOutputs(QObject* owner, int workerCount, WorkerPool& threads, std::function<void(int64_t id)> reported);
    ~EarlyOutputs();
    EarlyOutputs(const EarlyOutputs&) = delete;
    EarlyOutputs& operator=(const EarlyOutputs&) = delete;

    // Starts what is to be made early now; the number of outputs started.
    int plan(ConverterState& state, const BatchPlace& place);
    // The output made early for the step that now describes, when it was
    // made of exactly that (or is still being made of it); else nothing.
    // Either way nothing is held for that step any more.
    std::unique_ptr<ConversionEarlyOutput> take(const OutputPlan& now);
    // The copy of an output not taken reported: its end completes it, and a
    // failed write turns the early outputs off.
    void reported(int64_t id);
    // Drops the outputs of steps before that step of that row.
    void dropBefore(int position, int stepIndex);
    void dropAll();
    // Drops every output and makes none any more: the batch goes on alone.
    void turnOff();
    bool off() const { return off_; }
    bool empty() const { return outputs_.empty(); }

private:
    struct Candidate {
        OutputPlan plan;
        int64_t work = 0;
    };
    // A row's steps from firstStep on.
    struct RowSteps {
        int position;
        int firstStep;
        QString fileName;
        QString fileString;
    };
    void collect(ConverterState& state, const BatchPlace& place, std::vector<Candidate>& out) const;
    void collectSteps(ConverterState& state, const RowSteps& row, AudioFile2& planner,
                      const StepParameters& parameters, std::vector<Candidate>& out) const;
    bool startOne(const OutputPlan& plan);
    bool planned(int position, int stepIndex) const;
    int atWork() const;
    bool full() const;

    QObject* owner_;
    int workerCount_;
    WorkerPool& threads_;
    std::function<void(int64_t)> reported_;
    bool off_ = false;
    int64_t nextId_ = 0;
    std::vector<std::unique_ptr<ConversionEarlyOutput>> outputs_;
};
