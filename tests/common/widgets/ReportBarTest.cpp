// The bar that follows a job's reports: values kept in its range (0 to 100
// for the burner, thousandths for the converter), and paints paced so that a
// run of reports paints its first value at once and its last at the end.

#include "common/widgets/ReportBar.h"
#include "support/PaintRecorder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <vector>

namespace {

}

TEST(ReportBarTest, KeepsItsValueInItsRange)
{
    struct Case {
        int minimum, maximum, set, expected;
    } cases[] = {
        {0, 100, 50, 50},   {0, 100, 140, 100},       {0, 100, -5, 0},
        {0, 100000, 1, 1},  {0, 100000, 250000, 100000}, {10, 20, 3, 10},
    };
    for (const Case& c : cases) {
        ReportBar bar;
        bar.setRange(c.minimum, c.maximum);
        bar.setValue(c.set);
        EXPECT_EQ(bar.value(), c.expected) << c.minimum << ".." << c.maximum << " set " << c.set;
    }

    ReportBar bar;
    EXPECT_EQ(bar.maximum(), 100);
    bar.setValue(80);
    QSignalSpy changes(&bar, &ReportBar::valueChanged);
    // A range that no longer holds the value empties the bar, as a
    // QProgressBar's does.
    bar.setMaximum(3);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(changes.count(), 1);
    bar.setMaximum(90);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(changes.count(), 1);
}

TEST(ReportBarTest, PaintsARunOfValuesOnceWithTheLast)
{
    ReportBar bar;
    bar.resize(200, 20);
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QTest::qWait(3 * 1000 / PaintPace::PaintsPerSecond);
    PaintRecorder<int> recorder(bar, [&bar] { return bar.value(); });

    // Reports faster than the pace, each followed by a turn of the loop (as
    // a job's steps are): the first paints at once, the rest wait for the
    // pace. A machine that stalls for a pace's length may add a paint.
    QElapsedTimer run;
    run.start();
    for (int value = 10; value <= 30; ++value) {
        bar.setValue(value);
        QCoreApplication::processEvents();
    }
    const qint64 runMs = run.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.empty() && recorder.painted.back() == 30; }, 30000));
    QTest::qWait(2 * 1000 / PaintPace::PaintsPerSecond);
    ASSERT_FALSE(recorder.painted.empty());
    EXPECT_EQ(recorder.painted.front(), 10);
    EXPECT_EQ(recorder.painted.back(), 30);
    EXPECT_LE(recorder.painted.size(), PacedPaintsAtMost(runMs, 1000 / PaintPace::PaintsPerSecond, 4));
}
