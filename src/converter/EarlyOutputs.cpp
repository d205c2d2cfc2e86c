/*
 * Encodes outputs ahead of the batch on spare workers. plan looks at the current row's remaining
 * steps and at a few checked rows ahead, sorts the candidates by work and starts them until the
 * pool is full. Each output reports through a call posted to the owner, where reported finishes
 * its copy. When the batch reaches a step, take hands over the matching output only if it still
 * fits that step, and dropBefore discards outputs the batch has passed. A failed write turns all
 * early work off through turnOff, and nothing here sets off_ back.
 */
#include "converter/EarlyOutputs.h"

#include "converter/ConverterState.h"
#include "platform/audio/AudioFile2.h"
#include "platform/jobs/PostToOwner.h"

#include <algorithm>

EarlyOutputs::EarlyOutputs(QObject* owner, int workerCount, WorkerPool& threads,
                           std::function<void(int64_t)> reported)
    : owner_(owner), workerCount_(workerCount), threads_(threads), reported_(std::move(reported))
{
}

EarlyOutputs::~EarlyOutputs() = default;

int EarlyOutputs::plan(ConverterState& state, const BatchPlace& place)
{
    // One worker belongs to the batch itself, so with one worker or none nothing is planned ahead.
    if (workerCount_ <= 1 || off_ || full())
        return 0;
    std::vector<Candidate> candidates;
    collect(state, place, candidates);
    // The most work first; the batch's order among equals.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.work > b.work; });
    int started = 0;
    for (const Candidate& candidate : candidates) {
        if (full())
            break;
        // Counted before the start, so a start whose write failed is included in the returned
        // number.
        ++started;
        if (!startOne(candidate.plan))
            break;
    }
    return started;
}

void EarlyOutputs::collect(ConverterState& state, const BatchPlace& place, std::vector<Candidate>& out) const
{
    // The window as it stands now, as each step would read it: the format
    // setters go in the batch's order, since the writer's family set last
    // decides some names' formats.
    AudioFile2 planner;
    // Works on a copy of the writer's output settings, so planning leaves the batch's own writer
    // unchanged.
    planner.CopyOutputSettings(state.Writer());
    const StepParameters parameters = CurrentStepParameters(state);
    if (place.converting)
        collectSteps(state, {place.position, place.stepIndex, place.fileName, place.fileString}, planner, parameters,
                     out);
    // No further than a few checked rows on: a long list of files the batch
    // cannot make early (or has made) costs no look at each turn.
    const int rows = state.InputRowCount();
    int looked = 0;
    // Only checked rows count toward the limit: with 4 workers, up to 8 checked rows after the
    // current one are looked at.
    for (int p = place.position + 1; p <= rows && looked < 2 * workerCount_; ++p) {
        if (!state.InputRowChecked(p))
            continue;
        ++looked;
        const BatchRowInput input = RowInputOf(state, p);
        if (input.valid)
            collectSteps(state, {p, 0, input.fileName, input.head}, planner, parameters, out);
    }
}

void EarlyOutputs::collectSteps(ConverterState& state, const RowSteps& row, AudioFile2& planner,
                                       const StepParameters& parameters, std::vector<Candidate>& out) const
{
    // A candidate's work is the step's effort times the input size: effort 3 on a 2000000-byte
    // file gives 6000000.
    const int64_t inputSize = IdentityOf(row.fileName).size;
    // firstStep lets the current row resume at the step it has reached; rows ahead start at step
    // 0.
    for (int index = row.firstStep; index < OutputStepCount; ++index) {
        const OutputStep& step = OutputSteps[size_t(index)];
        if (!StepChosen(state, step, parameters) || planned(row.position, index))
            continue;
        const QString target = OutputStepName(step, row.fileString, parameters.wmaProfile);
        if (step.setFormat)
            step.setFormat(planner, parameters);
        const std::optional<OutputFormat> format = planner.OutputFormatFor(target);
        // A refused format is the batch's to report in its turn.
        if (format)
            out.push_back({{row.position, index, row.fileName, target, format}, int64_t(step.effort) * inputSize});
    }
}

bool EarlyOutputs::startOne(const OutputPlan& plan)
{
    const int64_t id = nextId_++;
    // Posted calls go with the owner, and these outputs with it.
    auto output = std::make_unique<ConversionEarlyOutput>(
        plan, id, threads_, [this, id] { PostToOwner(owner_, [this, id] { reported_(id); }); });
    output->start();
    // A write failure seen right after the start stops all early work.
    const bool writeFailed = output->writeFailed();
    outputs_.push_back(std::move(output));
    if (writeFailed)
        turnOff();
    return !writeFailed;
}

std::unique_ptr<ConversionEarlyOutput> EarlyOutputs::take(const OutputPlan& now)
{
    const auto it = std::find_if(outputs_.begin(), outputs_.end(), [&](const auto& o) {
        return o->plan().position == now.position && o->plan().stepIndex == now.stepIndex;
    });
    if (it == outputs_.end())
        return nullptr;
    // The output is removed from the list in every matching case, so one that no longer fits is
    // destroyed here rather than kept.
    std::unique_ptr<ConversionEarlyOutput> output = std::move(*it);
    outputs_.erase(it);
    // Made of anything else than the step would be now: dropped.
    if (!now.format || output->plan() != now || output->stage() == ConversionEarlyOutput::Stage::Failed
        || !output->inputUnchanged())
        return nullptr;
    return output;
}

void EarlyOutputs::reported(int64_t id)
{
    const auto it = std::find_if(outputs_.begin(), outputs_.end(), [id](const auto& o) { return o->id() == id; });
    // Reports are ignored for outputs that were already taken or dropped, and for outputs whose
    // copy has not ended.
    if (it == outputs_.end() || !(*it)->copyEnded())
        return;
    (*it)->finish();
    if ((*it)->writeFailed())
        turnOff();
}

// Drops every output of earlier rows and the earlier steps of the same row: position 3, step 2
// drops rows 1 and 2 and steps 0 and 1 of row 3.
void EarlyOutputs::dropBefore(int position, int stepIndex)
{
    std::erase_if(outputs_, [&](const auto& o) {
        const OutputPlan& plan = o->plan();
        return plan.position < position || (plan.position == position && plan.stepIndex < stepIndex);
    });
}

void EarlyOutputs::dropAll()
{
    outputs_.clear();
}

void EarlyOutputs::turnOff()
{
    off_ = true;
    dropAll();
}

bool EarlyOutputs::planned(int position, int stepIndex) const
{
    return std::any_of(outputs_.begin(), outputs_.end(), [&](const auto& o) {
        return o->plan().position == position && o->plan().stepIndex == stepIndex;
    });
}

// Only outputs still encoding count here; outputs in any other stage still count toward the size
// limit in full.
int EarlyOutputs::atWork() const
{
    return int(std::count_if(outputs_.begin(), outputs_.end(),
                             [](const auto& o) { return o->stage() == ConversionEarlyOutput::Stage::Encoding; }));
}

bool EarlyOutputs::full() const
{
    // Full when every spare worker is encoding or twice the worker count are held: with 4 workers,
    // that is 3 encoding or 8 held.
    return atWork() >= workerCount_ - 1 || int(outputs_.size()) >= 2 * workerCount_;
}
