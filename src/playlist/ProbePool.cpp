#include "playlist/ProbePool.h"

#include "platform/jobs/PostToOwner.h"

#include <QThread>
#include <QTimer>

#include <atomic>
#include <latch>
#include <vector>

namespace {
// How often the window thread looks for overdue probes while a run lasts.
constexpr int WatchIntervalMs = 100;
}

// The workers write each result into its own slot and mark it returned; the
// window thread reads the slots when the workers are through (and at each
// watch), so that thousands of files cost it no event each.
struct ProbePool::Run {
    QStringList paths;
    FileProbe probe;
    std::function<void(const QList<ProbeOutcome>&)> done;
    QElapsedTimer clock;
    // The next path a worker takes.
    std::atomic<qsizetype> next{0};
    std::vector<ProbedFacts> results;
    // When each probe began, in ms of clock plus 1; 0 while it waits.
    std::vector<std::atomic<qint64>> began;
    // Open, then either returned (by its worker) or abandoned (by the
    // window thread), whichever comes first.
    enum State { Open, Returned, Abandoned };
    std::vector<std::atomic<int>> state;
    // Opened once the run's first workers are all started. The first probe
    // of a session loads libraries (FFmpeg's module, some 130 of them), and
    // a thread the window thread starts meanwhile waits for the loader: the
    // window stood still for some 30 ms.
    std::latch allStarted{1};

    explicit Run(qsizetype count) : results(size_t(count)), began(size_t(count)), state(size_t(count)) {}

    bool settle(size_t i, State to)
    {
        int open = Open;
        return state[i].compare_exchange_strong(open, to);
    }
};

ProbePool::ProbePool(QObject* parent)
    : QObject(parent), watch_(new QTimer(this))
{
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    watch_->setInterval(WatchIntervalMs);
    connect(watch_, &QTimer::timeout, this, [this] {
        abandonOverdue();
        finishIfComplete();
    });
}

ProbePool::~ProbePool()
{
    closing_ = true;
    pool_.clear();
    pool_.waitForDone();
}

bool ProbePool::probe(const QStringList& paths, std::function<void(const QList<ProbeOutcome>&)> done)
{
    if (run_)
        return false;
    auto run = std::make_shared<Run>(paths.size());
    run->paths = paths;
    run->probe = probe_;
    run->done = std::move(done);
    run->clock.start();
    run_ = run;
    if (paths.isEmpty()) {
        // Still from the event loop, as every other run ends.
        PostToOwner(this, [this] { finishIfComplete(); });
        return true;
    }
    for (qsizetype w = 0; w < std::min<qsizetype>(pool_.maxThreadCount(), paths.size()); ++w)
        startWorker(run);
    run->allStarted.count_down();
    watch_->start();
    return true;
}

// A worker takes the paths one after another until none is left: a few
// workers for the whole run rather than a task a file. It tells the window
// thread when it is through, and when a probe it was given up on returns.
void ProbePool::startWorker(const std::shared_ptr<Run>& run)
{
    pool_.start([this, run] {
        run->allStarted.wait();
        for (qsizetype i = run->next++; i < run->paths.size() && !closing_; i = run->next++) {
            run->began[size_t(i)].store(run->clock.elapsed() + 1);
            // at(), not []: the workers share the list, and [] would detach
            // it under the others while the caller still holds a copy.
            ProbedFacts facts = run->probe(run->paths.at(i));
            // Posts are dropped once the pool is gone: its destructor waits
            // for this thread first.
            if (run->state[size_t(i)].load() == Run::Open)
                run->results[size_t(i)] = std::move(facts);
            if (!run->settle(size_t(i), Run::Returned))
                PostToOwner(this, [this] { releaseStandIn(); });
        }
        PostToOwner(this, [this] { finishIfComplete(); });
    });
}

void ProbePool::releaseStandIn()
{
    if (extraThreads_ > 0) {
        --extraThreads_;
        pool_.setMaxThreadCount(pool_.maxThreadCount() - 1);
    }
}

void ProbePool::abandonOverdue()
{
    if (!run_)
        return;
    Run& run = *run_;
    const qint64 now = run.clock.elapsed();
    for (size_t i = 0; i < run.began.size(); ++i) {
        const qint64 began = run.began[i].load();
        if (began == 0 || now - (began - 1) <= timeLimitMs_ || !run.settle(i, Run::Abandoned))
            continue;
        ++extraThreads_;
        pool_.setMaxThreadCount(pool_.maxThreadCount() + 1);
        // The stuck worker's place: the files after it go on.
        if (run.next.load() < run.paths.size())
            startWorker(run_);
    }
}

void ProbePool::finishIfComplete()
{
    if (!run_)
        return;
    Run& run = *run_;
    for (size_t i = 0; i < run.state.size(); ++i)
        if (run.state[i].load() == Run::Open)
            return;
    watch_->stop();
    QList<ProbeOutcome> outcomes(run.paths.size());
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        if (run.state[size_t(i)].load() == Run::Abandoned)
            outcomes[i].abandoned = true;
        else
            outcomes[i].facts = run.results[size_t(i)];
    }
    const std::shared_ptr<Run> finished = std::move(run_);
    run_.reset();
    if (finished->done)
        finished->done(outcomes);
}
