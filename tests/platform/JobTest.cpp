/*
 * Tests Job, which runs either as repeated step() calls on the GUI thread or as one runOnWorker()
 * on a worker thread. A job reports status, rows and progress, then emits finished once.
 * ScriptedQuestions stands in for the dialogs behind ask() and records the questions and their
 * thread; Recorder logs each signal as text. SteppedBatch asks whether to go on, HeldBatch holds
 * stepping until a timer resumes it, and WorkerBatch loops on a worker. The tests check signal
 * order, pausing during a question, a single Cancelled finished, and deleting a worker job
 * mid-question.
 */
#include "platform/jobs/Job.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <deque>
#include <vector>

namespace {

// Answers from a queue and keeps what was asked and on which thread.
struct ScriptedQuestions : JobQuestions {
    // Answers are taken front first; once they run out, each further question gets No.
    std::deque<MsgResult> answers;
    std::vector<JobQuestion> asked;
    // Set false by the first question answered off the GUI thread and never set true again.
    bool allOnGuiThread = true;
    // Runs an event loop while answering, as a modal dialog does.
    bool spinWhileAsking = false;

    MsgResult ask(const JobQuestion& question) override
    {
        asked.push_back(question);
        allOnGuiThread = allOnGuiThread && QThread::currentThread() == qApp->thread();
        if (spinWhileAsking) {
            QEventLoop loop;
            // The 30 ms loop lets queued events, including any pending step, run while the
            // question is open; AQuestionPausesStepping checks that no step gets through.
            QTimer::singleShot(30, &loop, &QEventLoop::quit);
            loop.exec();
        }
        if (answers.empty())
            return MsgResult::No;
        const MsgResult answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Everything a job emitted, in order, as one text per signal.
struct Recorder {
    QStringList log;
    std::vector<int> percents;
    int finishedCount = 0;
    // The lambdas have no context object, so each runs on whichever thread emits, and the log
    // keeps the order of emission.
    explicit Recorder(Job& job)
    {
        QObject::connect(&job, &Job::progress, [this](int p) { percents.push_back(p); log << QString("progress %1").arg(p); });
        QObject::connect(&job, &Job::eventRow, [this](int icon, const QString& t) { log << QString("row %1 %2").arg(icon).arg(t); });
        QObject::connect(&job, &Job::statusText, [this](const QString& t) { log << "status " + t; });
        QObject::connect(&job, &Job::finished, [this](int r, const QString& t) {
            ++finishedCount;
            log << QString("finished %1 %2").arg(r).arg(t);
        });
    }
    bool waitForFinished(Job& job)
    {
        // Waits up to 60 s, and only if finished has not already come.
        if (!job.isFinished())
            QSignalSpy(&job, &Job::finished).wait(60000);
        // Let anything queued behind it arrive, so a late signal would show.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return job.isFinished();
    }
};

// Four files, one per step; after the second it asks whether to go on.
class SteppedBatch : public Job {
public:
    using Job::Job;
    int steps = 0;
    int stepsDuringQuestion = 0;
    bool discarded = false;

protected:
    // True asks for another step and false ends the run, after setOutcome. Answering Yes gives
    // progress 25, 50, 75, 100 and result 0. Answering No stops at 50 with result 2.
    bool step() override
    {
        // inQuestion_ is true only while ask() runs, so a step entered then means stepping was not
        // paused.
        if (inQuestion_)
            ++stepsDuringQuestion;
        ++steps;
        reportStatus(QString("file %1").arg(steps));
        reportRow(1, QString("converted %1").arg(steps));
        reportProgress(steps * 25);
        if (steps == 2) {
            inQuestion_ = true;
            const MsgResult answer = ask({QuestionKind::GoOn, "Do you want to convert the next file?"});
            inQuestion_ = false;
            if (answer == MsgResult::No) {
                setOutcome(2, "Stopped");
                return false;
            }
        }
        if (steps < 4)
            return true;
        setOutcome(0, "Done!");
        return false;
    }
    // Records that the cancelled path ran and returns the base outcome unchanged.
    JobOutcome cancelledOutcome() override
    {
        discarded = true;
        return Job::cancelledOutcome();
    }

private:
    bool inQuestion_ = false;
};

// Each step starts outside work that a timer ends, as a component's event
// would; no step comes while it runs.
class HeldBatch : public Job {
public:
    using Job::Job;
    int steps = 0;
    int stepsWhileHeld = 0;
    bool held = false;

protected:
    bool step() override
    {
        // Counts any step that arrives while held; the test expects none.
        stepsWhileHeld += held ? 1 : 0;
        // The fourth call returns false without holding, so the run ends after three held steps.
        if (++steps > 3)
            return false;
        held = true;
        // No step is called until resumeSteps; the timer stands for the outside work.
        holdSteps();
        QTimer::singleShot(20, this, [this] {
            held = false;
            resumeSteps();
        });
        return true;
    }
};

// The same on a worker thread, with an endless mode for cancelling.
class WorkerBatch : public Job {
public:
    using Job::Job;
    // The worker is stopped here, in the derived destructor, while this class's runOnWorker still
    // exists.
    ~WorkerBatch() override { stopWorker(); }
    bool endless = false;
    bool askFirst = false;
    std::atomic<bool> sawWorkerThread{false};

protected:
    // Returning true makes the job run runOnWorker on a worker thread instead of calling step.
    bool usesWorker() const override { return true; }
    JobOutcome runOnWorker() override
    {
        sawWorkerThread = QThread::currentThread() != qApp->thread();
        // ask() is called from the worker, yet the test expects ScriptedQuestions to receive it on
        // the GUI thread.
        if (askFirst && ask({QuestionKind::Overwrite, "Overwrite?"}) == MsgResult::No)
            return {3, "Kept"};
        for (int i = 1; endless || i <= 4; ++i) {
            // The outcome returned after a cancel is not reported; finished carries Job::Cancelled
            // instead.
            if (cancelRequested())
                return {0, "ignored: cancel wins"};
            reportRow(1, QString("track %1").arg(i));
            // In endless mode progress cycles 1 to 99, then 0, so the value 3 comes back; the
            // cancel test acts on the first 3.
            reportProgress(endless ? i % 100 : i * 25);
            QThread::usleep(200);
        }
        return {0, "Done!"};
    }
};

}

TEST(JobTest, SteppedJobReportsInOrderAndTheAnswerDecidesTheEnd)
{
    struct Case {
        MsgResult answer;
        int steps;
        QString last;
    };
    // Yes runs all four steps to "Done!" with result 0; No ends after step two with result 2,
    // "Stopped".
    for (const Case& c : {Case{MsgResult::Yes, 4, "finished 0 Done!"}, Case{MsgResult::No, 2, "finished 2 Stopped"}}) {
        ScriptedQuestions questions;
        questions.answers = {c.answer};
        SteppedBatch job(&questions);
        Recorder rec(job);
        job.start();
        job.start();  // a second start changes nothing
        EXPECT_TRUE(rec.log.isEmpty()) << "start() emits nothing itself";
        ASSERT_TRUE(rec.waitForFinished(job));
        EXPECT_EQ(job.steps, c.steps);
        EXPECT_EQ(rec.finishedCount, 1);
        EXPECT_EQ(rec.log.last(), c.last);
        // Each step reports status, then row, then progress, in that order.
        EXPECT_EQ(rec.log.mid(0, 4), QStringList({"status file 1", "row 1 converted 1", "progress 25", "status file 2"}));
        EXPECT_TRUE(std::is_sorted(rec.percents.begin(), rec.percents.end()));
        EXPECT_EQ(rec.percents.back(), c.steps * 25);
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0].kind, QuestionKind::GoOn);
        // SteppedBatch passes only a kind and text, yet the buttons read YesNo.
        EXPECT_EQ(questions.asked[0].buttons, MsgButtons::YesNo);
        job.cancel();  // after the end: nothing
        QCoreApplication::processEvents();
        EXPECT_EQ(rec.finishedCount, 1);
    }
}

TEST(JobTest, AQuestionPausesStepping)
{
    ScriptedQuestions questions;
    questions.answers = {MsgResult::Yes};
    questions.spinWhileAsking = true;
    SteppedBatch job(&questions);
    Recorder rec(job);
    job.start();
    ASSERT_TRUE(rec.waitForFinished(job));
    EXPECT_EQ(job.steps, 4);
    EXPECT_EQ(job.stepsDuringQuestion, 0);
}

TEST(JobTest, CancelMidRunEndsWithOneCancelledFinished)
{
    ScriptedQuestions questions;
    questions.answers = {MsgResult::Yes};
    SteppedBatch job(&questions);
    Recorder rec(job);
    // Cancelling inside the first progress signal stops the job before step two, so steps stays 1.
    QObject::connect(&job, &Job::progress, [&](int p) {
        if (p == 25)
            job.cancel();
    });
    job.start();
    ASSERT_TRUE(rec.waitForFinished(job));
    EXPECT_EQ(job.steps, 1);
    EXPECT_TRUE(job.discarded);
    EXPECT_EQ(rec.finishedCount, 1);
    EXPECT_EQ(rec.log.last(), QString("finished %1 Cancelled").arg(Job::Cancelled));
    EXPECT_EQ(job.outcome().result, Job::Cancelled);

    // Built with no questions object.
    SteppedBatch never;
    Recorder idle(never);
    never.cancel();  // not started: nothing at all
    QCoreApplication::processEvents();
    EXPECT_TRUE(idle.log.isEmpty());
    EXPECT_FALSE(never.isRunning());
}

TEST(JobTest, WorkerJobReportsThroughTheGuiThread)
{
    ScriptedQuestions questions;
    // Both runs share one questions object, and its answers are refilled for each run.
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No}) {
        questions.answers = {answer};
        WorkerBatch job(&questions);
        job.askFirst = true;
        Recorder rec(job);
        QThread* emittedOn = nullptr;
        QObject::connect(&job, &Job::eventRow, [&] { emittedOn = QThread::currentThread(); });
        job.start();
        ASSERT_TRUE(rec.waitForFinished(job));
        EXPECT_TRUE(job.sawWorkerThread);
        EXPECT_TRUE(questions.allOnGuiThread);
        EXPECT_EQ(rec.finishedCount, 1);
        if (answer == MsgResult::Yes) {
            EXPECT_EQ(rec.log, QStringList({"row 1 track 1", "progress 25", "row 1 track 2", "progress 50",
                                            "row 1 track 3", "progress 75", "row 1 track 4", "progress 100",
                                            "finished 0 Done!"}));
            // Rows are produced on the worker but emitted on the GUI thread.
            EXPECT_EQ(emittedOn, qApp->thread());
        } else {
            // With No, only the {3, "Kept"} outcome is reported, with no rows or progress.
            EXPECT_EQ(rec.log, QStringList({"finished 3 Kept"}));
        }
    }
}

TEST(JobTest, WorkerCancelAndReleaseStopTheThread)
{
    WorkerBatch job;
    job.endless = true;
    Recorder rec(job);
    QObject::connect(&job, &Job::progress, [&](int p) {
        if (p == 3)
            job.cancel();
    });
    job.start();
    ASSERT_TRUE(rec.waitForFinished(job));
    EXPECT_EQ(rec.finishedCount, 1);
    // Reports the worker queued before it saw the cancel never follow the end.
    EXPECT_EQ(rec.log.last(), QString("finished %1 Cancelled").arg(Job::Cancelled));

    // Released while its worker waits for an answer that never comes: the
    // release neither hangs nor reports.
    ScriptedQuestions questions;
    int late = 0;
    {
        auto* waiting = new WorkerBatch(&questions);
        waiting->askFirst = true;
        QObject::connect(waiting, &Job::finished, [&] { ++late; });
        waiting->start();
        // No events are processed during the sleep, so the worker's question never reaches
        // ScriptedQuestions before the delete, and asked stays empty.
        QThread::msleep(20);
        delete waiting;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(late, 0);
    EXPECT_TRUE(questions.asked.empty());
}

TEST(JobTest, HeldStepsWaitForTheResumeAndACancelTakesEffectThere)
{
    HeldBatch job;
    Recorder rec(job);
    job.start();
    ASSERT_TRUE(rec.waitForFinished(job));
    EXPECT_EQ(job.steps, 4);
    EXPECT_EQ(job.stepsWhileHeld, 0);

    HeldBatch cancelled;
    Recorder crec(cancelled);
    cancelled.start();
    // 5 ms falls inside the first 20 ms hold, so the cancel lands while stepping is held, and
    // finished comes before the timer clears held.
    QTimer::singleShot(5, &cancelled, [&] { cancelled.cancel(); });
    ASSERT_TRUE(crec.waitForFinished(cancelled));
    EXPECT_EQ(cancelled.steps, 1);
    EXPECT_FALSE(cancelled.held) << "finished before the outside work ended";
    EXPECT_EQ(crec.log.last(), QString("finished %1 Cancelled").arg(Job::Cancelled));
}
