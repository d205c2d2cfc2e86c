/*
 * Runs one job either in steps on its own thread, driven by a single-shot zero timer, or whole on
 * a QThread. Reports and questions made on the worker are posted to the job's thread and handled
 * there. State moves from Idle to Running to Finished, and finish() emits finished once. The
 * WorkerLink is shared between ask() and stopWorker(), so that a worker waiting on a question
 * wakes when the job is released.
 */
#include "platform/jobs/Job.h"

#include "platform/jobs/PostToOwner.h"

#include <QThread>
#include <QTimer>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>

// Filled on the GUI thread by the posted question call, or marked abandoned by stopWorker(); the
// worker waits on it under the mutex.
struct Job::WorkerLink {
    std::mutex mutex;
    std::condition_variable answered;
    std::optional<MsgResult> answer;
    bool abandoned = false;
};

Job::Job(JobQuestions* questions, QObject* parent)
    : QObject(parent), questions_(questions), link_(std::make_shared<WorkerLink>())
{
}

Job::~Job()
{
    stopWorker();
}

void Job::stopWorker()
{
    cancel_ = true;
    // With state Finished, reports posted from the worker emit nothing, and the worker's posted
    // finish call returns early.
    if (state_ == State::Running)
        state_ = State::Finished;
    {
        std::lock_guard lock(link_->mutex);
        // Wakes a worker blocked in ask(); it gets MsgResult::No, since no answer was set.
        link_->abandoned = true;
    }
    link_->answered.notify_all();
    if (worker_) {
        // The thread must end before it is deleted.
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
    }
}

void Job::start()
{
    if (state_ != State::Idle)
        return;
    state_ = State::Running;
    if (!usesWorker()) {
        stepTimer_ = new QTimer(this);
        stepTimer_->setSingleShot(true);
        stepTimer_->setInterval(0);
        connect(stepTimer_, &QTimer::timeout, this, &Job::turn);
        // The work begins before the window repaints what its start changed
        // (Qt queues repaints at a lower priority than calls).
        PostToOwner(this, [this] { turn(); });
        return;
    }
    worker_ = QThread::create([this] {
        JobOutcome outcome = runOnWorker();
        post([this, outcome] {
            // The worker posts this just before returning, so the wait is short; finished then
            // comes only once the thread has ended.
            if (worker_)
                worker_->wait();
            // cancel_ is read on the GUI thread after the worker returned, so a late cancel()
            // still yields cancelledOutcome().
            finish(cancel_ ? cancelledOutcome() : outcome);
        });
    });
    worker_->start();
}

void Job::cancel()
{
    if (state_ == State::Running)
        cancel_ = true;
}

bool Job::step()
{
    return false;
}

JobOutcome Job::runOnWorker()
{
    return {};
}

void Job::turn()
{
    if (state_ != State::Running)
        return;
    // The timer is armed again only after the step returned, so that a
    // question's modal dialog, which runs the event loop, cannot step the
    // job from inside the step that asked.
    if (!cancel_ && step()) {
        // A held job arms no timer; resumeSteps() rearms it, and a cancel() in between is seen by
        // that next turn.
        if (held_)
            return;
        // A cancel made during the step, for example from a question's dialog, finishes now rather
        // than after another step.
        if (!cancel_) {
            stepTimer_->start();
            return;
        }
    }
    // Reached when step() returns false or a cancel is seen; for example, after setOutcome(2, "x")
    // and a final step, finished(2, "x").
    finish(cancel_ ? cancelledOutcome() : outcome_);
}

bool Job::unhold()
{
    if (!held_)
        return false;
    held_ = false;
    // Only a stepped job has a timer, so a worker job or a finished one gets no step.
    return state_ == State::Running && stepTimer_;
}

void Job::resumeSteps()
{
    if (unhold())
        stepTimer_->start();
}

void Job::resumeStepsBeforePaints()
{
    if (unhold())
        PostToOwner(this, [this] { turn(); });
}

void Job::finish(const JobOutcome& outcome)
{
    // Keeps finished to a single emission.
    if (state_ == State::Finished)
        return;
    state_ = State::Finished;
    outcome_ = outcome;
    if (stepTimer_)
        stepTimer_->stop();
    emit finished(outcome_.result, outcome_.text);
}

bool Job::onGuiThread() const
{
    return QThread::currentThread() == thread();
}

void Job::post(std::function<void()> report)
{
    PostToOwner(this, std::move(report));
}

void Job::reportProgress(int percent)
{
    // For example, 130 becomes 100 and -5 becomes 0.
    percent = std::clamp(percent, 0, 100);
    // From the worker, the call is posted and repeated on the GUI thread, where the state check
    // drops reports made after finish.
    if (!onGuiThread())
        return post([this, percent] { reportProgress(percent); });
    if (state_ == State::Running)
        emit progress(percent);
}

void Job::reportRow(int icon, const QString& text)
{
    if (!onGuiThread())
        return post([this, icon, text] { reportRow(icon, text); });
    if (state_ == State::Running)
        emit eventRow(icon, text);
}

void Job::reportStatus(const QString& text)
{
    if (!onGuiThread())
        return post([this, text] { reportStatus(text); });
    if (state_ == State::Running)
        emit statusText(text);
}

MsgResult Job::ask(const JobQuestion& question)
{
    if (onGuiThread())
        return questions_ ? questions_->ask(question) : MsgResult::No;

    // The posted call captures this copy, so the link outlives the wait even if the job goes.
    std::shared_ptr<WorkerLink> link = link_;
    {
        std::lock_guard lock(link->mutex);
        // Clears an earlier question's answer so that the wait below does not take it.
        link->answer.reset();
    }
    post([this, link, question] {
        const MsgResult answer = questions_ ? questions_->ask(question) : MsgResult::No;
        {
            std::lock_guard lock(link->mutex);
            link->answer = answer;
        }
        link->answered.notify_all();
    });
    std::unique_lock lock(link->mutex);
    // The predicate covers spurious wakeups and a notify that comes before the wait.
    link->answered.wait(lock, [&] { return link->answer.has_value() || link->abandoned; });
    return link->answer.value_or(MsgResult::No);
}
