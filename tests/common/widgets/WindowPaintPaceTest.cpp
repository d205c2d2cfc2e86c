// A window's paints paced while a job reports into it: changes spread over
// many turns of the loop paint a few times, the last change always, and the
// window paints as usual again once the pace stops.

#include "common/widgets/PaintPace.h"
#include "common/widgets/WindowPaintPace.h"
#include "support/PaintRecorder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <vector>

namespace {

struct PacedWindow {
    QWidget window;
    QLabel* label = new QLabel(QStringLiteral("0"), &window);
    WindowPaintPace pace{&window};

    PacedWindow()
    {
        window.resize(200, 60);
        label->setGeometry(10, 10, 180, 20);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(100);
    }

    // Changes spread over turns of the loop, as a job's steps are.
    void change(int from, int to)
    {
        for (int n = from; n <= to; ++n) {
            label->setText(QString::number(n));
            QCoreApplication::processEvents();
        }
    }
};

}

TEST(WindowPaintPaceTest, PacedChangesPaintAFewTimesAndTheLastAlways)
{
    PacedWindow w;
    PaintRecorder<QString> recorder(*w.label, [&w] { return w.label->text(); });
    w.pace.start();
    QElapsedTimer run;
    run.start();
    w.change(1, 30);
    const qint64 runMs = run.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !recorder.painted.empty() && recorder.painted.back() == "30"; }, 30000));
    // A machine that stalls for a pace's length may add a paint.
    EXPECT_LE(recorder.painted.size(), PacedPaintsAtMost(runMs, 1000 / PaintPace::PaintsPerSecond, 4));
    EXPECT_EQ(recorder.painted.front(), "1");

    // Stopped: a change held back shows at once, and each change paints.
    w.change(31, 32);
    w.pace.stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.painted.back() == "32"; }, 30000));
    recorder.painted.clear();
    w.change(33, 35);
    EXPECT_EQ(recorder.painted, (std::vector<QString>{"33", "34", "35"}));
}
