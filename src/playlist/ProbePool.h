#pragma once
// Probes many files at once on a pool of worker threads, one a core, while
// the window thread goes on painting. One run at a time: probe() takes the
// paths and calls done on the window thread, once, with one outcome per path
// in the order given, when every probe has returned or been abandoned.
//
// A probe still running after the time limit (a file on a stalled network
// share, a device that never answers) is abandoned: its outcome says so and
// the run does not wait for it. Its thread cannot be stopped; the pool takes
// one more thread and worker in its place until it returns, so the other
// files go on.
// The pool's destructor drops the probes not yet begun and waits for the
// running ones; done is not called then.

#include "playlist/FileProbe.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;

class ProbePool : public QObject {
    Q_OBJECT
public:
    explicit ProbePool(QObject* parent = nullptr);
    ~ProbePool() override;

    void setProbe(FileProbe probe) { probe_ = std::move(probe); }
    void setTimeLimit(int milliseconds) { timeLimitMs_ = milliseconds; }

    bool isRunning() const { return run_ != nullptr; }
    // Starts a run; refused (false, done not called) while one runs.
    bool probe(const QStringList& paths, std::function<void(const QList<ProbeOutcome>&)> done);

private:
    struct Run;
    void startWorker(const std::shared_ptr<Run>& run);
    void releaseStandIn();
    void abandonOverdue();
    void finishIfComplete();

    QThreadPool pool_;
    FileProbe probe_ = ProbeAudioFile;
    int timeLimitMs_ = ProbeTimeLimitMs;
    std::shared_ptr<Run> run_;
    QTimer* watch_;
    // Threads taken beside the cores for probes that were abandoned.
    int extraThreads_ = 0;
    // Set by the destructor: the workers take no further paths.
    std::atomic<bool> closing_{false};
};
