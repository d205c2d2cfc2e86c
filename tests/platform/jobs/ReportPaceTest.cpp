// The pace of a job's reports: the first goes at once, a run inside the
// interval is held and its release comes once at the interval's end, and a
// report that went regardless (a final one) or a flush leaves nothing held.

#include "platform/jobs/ReportPace.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

TEST(ReportPaceTest, TheFirstGoesARunIsHeldAndReleasedOnceAtTheIntervalsEnd)
{
    // Long enough that even a loaded machine does not stall a whole interval
    // between two offers meant to fall inside one.
    constexpr int Interval = 400;
    int released = 0;
    QElapsedTimer sinceFirst;
    qint64 releasedAt = -1;
    ReportPace pace(Interval, [&] {
        ++released;
        releasedAt = sinceFirst.elapsed();
        pace.went();
    });

    sinceFirst.start();
    EXPECT_TRUE(pace.offer());
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(pace.offer()) << i;
    ASSERT_TRUE(QTest::qWaitFor([&] { return released == 1; }, 30000));
    EXPECT_GE(releasedAt, Interval - Interval / 10);  // a coarse timer may be early by a few percent
    QTest::qWait(2 * Interval);
    EXPECT_EQ(released, 1);
    // The interval is over: the next report goes at once.
    EXPECT_TRUE(pace.offer());

    // A final report drops the one held; a flush releases it now.
    EXPECT_FALSE(pace.offer());
    pace.went();
    QTest::qWait(2 * Interval);
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(pace.offer());
    EXPECT_FALSE(pace.offer());
    pace.flush();
    EXPECT_EQ(released, 2);
    pace.flush();
    EXPECT_EQ(released, 2);

    // After a reset the next report goes at once; a dropped one never comes.
    pace.reset();
    EXPECT_TRUE(pace.offer());
    EXPECT_FALSE(pace.offer());
    pace.drop();
    QTest::qWait(2 * Interval);
    EXPECT_EQ(released, 2);
}
