// The pool that probes an add's files: outcomes in the order of the paths
// whatever order the probes end in, and probes that never return abandoned
// without holding up the files behind them, more of them than there are threads.

#include "playlist/ProbePool.h"

#include <gtest/gtest.h>

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

QList<ProbeOutcome> RunToEnd(ProbePool& pool, const QStringList& paths)
{
    QList<ProbeOutcome> outcomes;
    bool done = false;
    EXPECT_TRUE(pool.probe(paths, [&](const QList<ProbeOutcome>& o) {
        outcomes = o;
        done = true;
    }));
    EXPECT_FALSE(pool.probe(paths, [](const QList<ProbeOutcome>&) {})) << "one run at a time";
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 60000));
    EXPECT_FALSE(pool.isRunning());
    return outcomes;
}

}

TEST(ProbePool, OutcomesFollowThePathsWhateverOrderTheProbesEndIn)
{
    ProbePool pool;
    // The earlier the path, the longer its probe takes.
    pool.setProbe([](const QString& path) {
        const int n = path.toInt();
        QThread::msleep(static_cast<unsigned long>(40 - n));
        return ProbedFacts{QString::number(n), "format " + path, path, n};
    });
    QStringList paths;
    for (int i = 0; i < 40; ++i)
        paths << QString::number(i);
    const QList<ProbeOutcome> outcomes = RunToEnd(pool, paths);
    ASSERT_EQ(outcomes.size(), paths.size());
    for (int i = 0; i < 40; ++i) {
        EXPECT_FALSE(outcomes[i].abandoned) << i;
        EXPECT_EQ(outcomes[i].facts.title, paths[i]);
        EXPECT_EQ(outcomes[i].facts.kilobytes, i);
    }
    EXPECT_TRUE(RunToEnd(pool, {}).isEmpty()) << "an empty run ends too";
}

TEST(ProbePool, ProbesThatNeverReturnAreAbandonedAndTheRestGoOn)
{
    const int hanging = QThread::idealThreadCount() + 2;
    QSemaphore release;
    std::atomic<int> lateReturns{0};
    {
        ProbePool pool;
        pool.setTimeLimit(200);
        pool.setProbe([&](const QString& path) {
            if (path.startsWith("hang")) {
                release.acquire();
                ++lateReturns;
            }
            return ProbedFacts{"0:01", "PCM", path, 1};
        });
        QStringList paths;
        for (int i = 0; i < hanging; ++i)
            paths << QStringLiteral("hang%1").arg(i) << QStringLiteral("file%1").arg(i);
        const QList<ProbeOutcome> outcomes = RunToEnd(pool, paths);
        ASSERT_EQ(outcomes.size(), paths.size());
        for (qsizetype i = 0; i < paths.size(); ++i) {
            EXPECT_EQ(outcomes[i].abandoned, paths[i].startsWith("hang")) << paths[i].toStdString();
            if (!outcomes[i].abandoned) {
                EXPECT_EQ(outcomes[i].facts.title, paths[i]);
            }
        }
        // The next run is not held up by the threads still stuck.
        EXPECT_EQ(RunToEnd(pool, {"next"}).value(0).facts.title, "next");
        release.release(hanging);
    }
    EXPECT_EQ(lateReturns.load(), hanging) << "the pool waits for its threads before it goes";
}
