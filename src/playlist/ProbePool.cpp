#include "playlist/ProbePool.h"

#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <vector>

namespace {
// How often the window thread looks for overdue probes while a run lasts.
constexpr int WatchIntervalMs = 100;
}

struct ProbePool::Run {
    QList<ProbeOutcome> outcomes;
    std::function<void(const QList<ProbeOutcome>&)> done;
    QElapsedTimer clock;
    // When each probe began, in ms of clock plus 1; 0 while it waits.
    std::vector<std::atomic<qint64>> began;
    std::vector<bool> settled;
    qsizetype open = 0;

    explicit Run(qsizetype count) : began(size_t(count)), settled(size_t(count), false), open(count) {}
};

ProbePool::ProbePool(QObject* parent)
    : QObject(parent), watch_(new QTimer(this))
{
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
    watch_->setInterval(WatchIntervalMs);
    connect(watch_, &QTimer::timeout, this, &ProbePool::abandonOverdue);
}

ProbePool::~ProbePool()
{
    pool_.clear();
    pool_.waitForDone();
}

bool ProbePool::probe(const QStringList& paths, std::function<void(const QList<ProbeOutcome>&)> done)
{
    if (run_)
        return false;
    auto run = std::make_shared<Run>(paths.size());
    run->outcomes.resize(paths.size());
    run->done = std::move(done);
    run->clock.start();
    run_ = run;
    if (paths.isEmpty()) {
        // Still from the event loop, as every other run ends.
        QMetaObject::invokeMethod(this, [this] { finishIfComplete(); }, Qt::QueuedConnection);
        return true;
    }
    const FileProbe probe = probe_;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString path = paths[i];
        pool_.start([this, run, i, path, probe] {
            run->began[size_t(i)].store(run->clock.elapsed() + 1);
            const ProbedFacts facts = probe(path);
            // Dropped when the pool is gone: its destructor waits for this thread first.
            QMetaObject::invokeMethod(this, [this, run, i, facts] { deliver(run, i, facts); }, Qt::QueuedConnection);
        });
    }
    watch_->start();
    return true;
}

void ProbePool::deliver(const std::shared_ptr<Run>& run, qsizetype index, const ProbedFacts& facts)
{
    if (run->settled[size_t(index)]) {
        // An abandoned probe came back at last: its stand-in thread goes.
        if (extraThreads_ > 0) {
            --extraThreads_;
            pool_.setMaxThreadCount(pool_.maxThreadCount() - 1);
        }
        return;
    }
    run->settled[size_t(index)] = true;
    run->outcomes[index].facts = facts;
    --run->open;
    finishIfComplete();
}

void ProbePool::abandonOverdue()
{
    if (!run_)
        return;
    const std::shared_ptr<Run> run = run_;
    const qint64 now = run->clock.elapsed();
    for (size_t i = 0; i < run->began.size(); ++i) {
        const qint64 began = run->began[i].load();
        if (began == 0 || run->settled[i] || now - (began - 1) <= timeLimitMs_)
            continue;
        run->settled[i] = true;
        run->outcomes[qsizetype(i)].abandoned = true;
        --run->open;
        ++extraThreads_;
        pool_.setMaxThreadCount(pool_.maxThreadCount() + 1);
    }
    finishIfComplete();
}

void ProbePool::finishIfComplete()
{
    if (!run_ || run_->open > 0)
        return;
    watch_->stop();
    const std::shared_ptr<Run> run = std::move(run_);
    run_.reset();
    if (run->done)
        run->done(run->outcomes);
}
