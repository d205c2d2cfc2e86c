#pragma once
// One long operation (a conversion batch, a rip, a burn, an erase, a burn's
// analysis) as an object without widgets. Its window starts it, shows what it
// reports and answers its questions; nothing of the window runs inside it.
//
// Where a job sits: beside the window that starts it and connects to its
// signals (the conversion batch in converter/, the rip in ripper/); inside
// its component when the component's own members start it and pass its
// reports on as the component's events (the burn and the erase in
// platform/cd/write/, started by AudioCDWriter2), so that the window sees
// the component alone.
//
// Contract:
// - start() and cancel() return at once and emit nothing themselves; the
//   work and every signal follow from the event loop. start() works once: a
//   job is not restarted (make a new one).
// - progress (0..100), eventRow (an icon number and a text for the events
//   list) and statusText arrive in the order the job made them.
//   A job whose source reports faster than a window can show paces its
//   reports with a ReportPace (ReportPace.h), as the windows pace their
//   paints; a worker paces its reports with a PaceClock (PaceClock.h).
// - finished(result, text) comes exactly once for a started job, after every
//   other signal, and nothing follows it. result is the job's own code;
//   Job::Cancelled when cancel() stopped it (text from cancelledOutcome()).
// - cancel() before start() or after finished does nothing. A job released
//   while it runs stops, waits for its worker and emits nothing more.
// - Questions go to the JobQuestions handler on the GUI thread. While one is
//   out the job does not advance (a modal dialog's event loop cannot step it);
//   without a handler a question gets MsgResult::No.
//
// A subclass implements one of two ways of working:
// - Stepped: override step(). It is called once per event-loop turn (a zero
//   timer; the first comes ahead of the repaints that the window's start of
//   the job queued) on the GUI thread and does a short piece of work; it returns true
//   while more remains, false once done (the outcome is then what it gave to
//   setOutcome, 0 and "" by default). A step that starts work finishing
//   elsewhere (a component's event) calls holdSteps() and returns true; the
//   next step comes only after resumeSteps(), and a cancel() meanwhile takes
//   effect there, so that the outside work can end first.
// - Worker: override runOnWorker() and usesWorker() (true). runOnWorker()
//   runs once on a thread of its own, checks cancelRequested() often, and
//   returns the outcome. Its reports and questions reach the GUI thread
//   through queued calls. The subclass's destructor calls stopWorker() first,
//   since the thread runs the subclass's own code.

#include "platform/jobs/JobQuestions.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class QTimer;

struct JobOutcome {
    int result = 0;
    QString text;
};

class Job : public QObject {
    Q_OBJECT
public:
    // The result of a job stopped by cancel(); a job's own codes stay apart from it.
    static constexpr int Cancelled = -1;

    explicit Job(JobQuestions* questions = nullptr, QObject* parent = nullptr);
    ~Job() override;

    void start();
    void cancel();

    bool isRunning() const { return state_ == State::Running; }
    bool isFinished() const { return state_ == State::Finished; }
    // The outcome once finished.
    JobOutcome outcome() const { return outcome_; }

signals:
    void progress(int percent);
    void eventRow(int icon, const QString& text);
    void statusText(const QString& text);
    void finished(int result, const QString& text);

protected:
    // Stepped jobs: one short piece of work; true while more remains.
    virtual bool step();
    // Worker jobs: the whole work on the worker thread.
    virtual JobOutcome runOnWorker();
    // Which way the job works: true for runOnWorker().
    virtual bool usesWorker() const { return false; }
    // The outcome reported when cancel() stopped the job. Called on the GUI
    // thread, after the last step or after the worker returned: the place to
    // discard a half-made output.
    virtual JobOutcome cancelledOutcome() { return {Cancelled, QStringLiteral("Cancelled")}; }

    // Cancels, wakes a question the worker waits on and waits for the thread.
    // Nothing is emitted any more.
    void stopWorker();

    // Stepped jobs: no step until resumeSteps() (see above).
    void holdSteps() { held_ = true; }
    void resumeSteps();
    // As resumeSteps, but the next step comes ahead of the repaints already
    // queued (Qt queues them at low priority) rather than on a later turn
    // after them: for work whose device stands idle until the next step
    // starts it (a drive between two tracks). Calls queued before it, a
    // cancel among them, still come first.
    void resumeStepsBeforePaints();

    bool cancelRequested() const { return cancel_.load(); }
    void setOutcome(int result, const QString& text) { outcome_ = {result, text}; }

    // Reports, from step() or from the worker thread alike.
    void reportProgress(int percent);
    void reportRow(int icon, const QString& text);
    void reportStatus(const QString& text);
    MsgResult ask(const JobQuestion& question);

private:
    enum class State { Idle, Running, Finished };

    void turn();
    // Lifts a hold; true when a running stepped job is to take its next step.
    bool unhold();
    void finish(const JobOutcome& outcome);
    bool onGuiThread() const;
    void post(std::function<void()> report);

    JobQuestions* questions_;
    State state_ = State::Idle;
    JobOutcome outcome_;
    std::atomic<bool> cancel_{false};
    QTimer* stepTimer_ = nullptr;
    bool held_ = false;
    QThread* worker_ = nullptr;
    // Shared with questions waiting on the worker, so that a job released
    // mid-question wakes them instead of leaving them hanging.
    struct WorkerLink;
    std::shared_ptr<WorkerLink> link_;
};
