// The conversion batch's outputs made ahead (ConversionJob.h): which steps
// are planned, and how an output made ahead is taken when its step comes.

#include "converter/ConversionJob.h"

#include "converter/ConverterState.h"
#include "platform/audio/AudioFile2.h"
#include "platform/jobs/PostToOwner.h"
#include "platform/ui/WaitCursor.h"

#include <algorithm>

namespace {

bool before(const OutputPlan& plan, int position, int index)
{
    return plan.position < position || (plan.position == position && plan.stepIndex < index);
}

}

int ConversionJob::aheadAtWork() const
{
    int busy = copying_ && !copyEnded_ ? 1 : 0;  // the copy in hand
    for (const auto& ahead : ahead_)
        if (ahead->stage() == ConversionAhead::Stage::Encoding)
            ++busy;
    return busy;
}

bool ConversionJob::aheadPlanned(int position, int index) const
{
    return std::any_of(ahead_.begin(), ahead_.end(), [&](const auto& ahead) {
        return ahead->plan().position == position && ahead->plan().stepIndex == index;
    });
}

void ConversionJob::planAhead()
{
    // Outputs wait their turn on disk: at most two for each worker, those
    // at work included.
    const auto full = [this] {
        return aheadAtWork() >= workers_ || int(ahead_.size()) >= 2 * workers_;
    };
    if (workers_ <= 1 || aheadOff_ || !firstStepRan_ || stopAll_ || !isRunning() || full())
        return;
    // The window as it stands now, as each planned step would read it.
    AudioFile2 planner;
    planner.CopyOutputSettings(state_.Writer());
    const StepParameters parameters{state_.Panel(), state_.WmaProfile(), state_.TemplateFile()};

    // The current file's later steps, then the next checked rows'.
    if (flgConvert_)
        for (int i = stepIndex_; i < OutputStepCount; ++i)
            if (full() || !planStep(position_, i, fileName_, fileString_, planner, parameters))
                return;
    // No further than a few checked rows on: a long list of files the
    // batch cannot make ahead (or has made) costs no look at each turn.
    const int rows = state_.InputRowCount();
    int looked = 0;
    for (int p = position_ + 1; p <= rows && looked < 2 * workers_; ++p) {
        if (!state_.InputRowChecked(p))
            continue;
        ++looked;
        const RowInput input = rowInput(p);
        if (!input.valid)
            continue;
        for (int i = 0; i < OutputStepCount; ++i)
            if (full() || !planStep(p, i, input.fileName, input.head, planner, parameters))
                return;
    }
}

bool ConversionJob::planStep(int position, int index, const QString& fileName, const QString& fileString,
                             AudioFile2& planner, const StepParameters& parameters)
{
    const OutputStep& step = OutputSteps[size_t(index)];
    const bool chosen = step.box ? state_.OutputChosen(*step.box) : !parameters.templateFile.isEmpty();
    if (!chosen || aheadPlanned(position, index))
        return true;
    const QString target = OutputStepName(step, fileString, parameters.wmaProfile);
    if (step.setFormat)
        step.setFormat(planner, parameters);
    const std::optional<OutputFormat> format = planner.OutputFormatFor(target);
    // A refused format is the batch's to report in its turn.
    if (!format)
        return true;
    const int64_t id = nextAheadId_++;
    auto ahead = std::make_unique<ConversionAhead>(OutputPlan{position, index, fileName, target, format}, id,
                                                   [this, id] { PostToOwner(this, [this, id] { aheadReported(id); }); });
    ahead->start();
    if (copying_)
        aheadBeside_ = true;
    const bool writeFailed = ahead->writeFailed();
    ahead_.push_back(std::move(ahead));
    if (writeFailed) {
        aheadOff_ = true;
        dropAhead();
        return false;
    }
    return true;
}

void ConversionJob::aheadReported(int64_t id)
{
    if (adopted_ && adopted_->id() == id) {
        copyReported();
        return;
    }
    const auto it = std::find_if(ahead_.begin(), ahead_.end(), [id](const auto& a) { return a->id() == id; });
    if (it == ahead_.end() || !(*it)->copyEnded())
        return;
    (*it)->finish();
    if ((*it)->writeFailed()) {
        aheadOff_ = true;
        dropAhead();
        return;
    }
    planAhead();
}

void ConversionJob::dropAheadBefore(int position, int index)
{
    std::erase_if(ahead_, [&](const auto& ahead) { return before(ahead->plan(), position, index); });
}

void ConversionJob::dropAhead()
{
    ahead_.clear();
}

bool ConversionJob::takeAhead(const OutputStep& step, const OutputPlan& now)
{
    const auto it = std::find_if(ahead_.begin(), ahead_.end(), [&](const auto& a) {
        return a->plan().position == now.position && a->plan().stepIndex == now.stepIndex;
    });
    if (it == ahead_.end())
        return false;
    std::unique_ptr<ConversionAhead> ahead = std::move(*it);
    ahead_.erase(it);
    // Made of anything else than the step would be now: dropped.
    if (!now.format || ahead->plan() != now || ahead->stage() == ConversionAhead::Stage::Failed
        || !ahead->inputUnchanged())
        return false;

    copying_ = &step;
    ++takenAhead_;
    emit outputBar(0.001);
    if (ahead->stage() == ConversionAhead::Stage::Made) {
        emit outputBar(100);
        QString why;
        if (!ahead->takeOutput().publish(&why))
            fail(step, why);
        endCopy();
        return true;
    }
    // Still at work: its copy becomes the copy in hand.
    adopted_ = std::move(ahead);
    busy_ = std::make_unique<WaitCursor>();
    copyEnded_ = false;
    phase_ = Phase::Copy;
    holdSteps();
    copyReported();
    return true;
}
