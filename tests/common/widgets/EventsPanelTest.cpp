/*
 * Checks that attaching an events panel to a skinned window adds a strip of fixed height below the
 * 300 x 160 face, and that the face's controls stay where they were. It also checks that the panel
 * lists rows coming from a job's eventRow signal and from direct addRow calls. SkinnedTestWindow
 * builds the face and AttachEventsPanel joins the panel to it. The window must be shown and
 * exposed before its geometry, icons or scrolling are checked. RowJob feeds its rows one per step
 * until its list runs out.
 */
#include "common/widgets/EventsPanel.h"

#include "common/widgets/SkinColours.h"
#include "common/widgets/SkinnedWindow.h"
#include "platform/controls/ReportListView.h"
#include "platform/jobs/Job.h"
#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// A skinned face of 300 x 160 with a title label and a button at fixed places,
// its controls in the skin's colours as on every dark tool window.
struct SkinnedTestWindow {
    QWidget window;
    QLabel* title;
    QLabel* button;
    SkinnedTestWindow()
    {
        QPixmap face(300, 160);
        face.fill(QColor(0x2a, 0x2e, 0x35));
        SetupSkinnedWindow(&window, face, 300, 160, 20, 20);
        title = new QLabel("Title", &window);
        title->setGeometry(10, 4, 120, 14);
        button = new QLabel("Go", &window);
        button->setGeometry(240, 130, 50, 22);
        UseSkinControls(&window);
    }
};

// Emits the rows it is given, one per step.
class RowJob : public Job {
public:
    QList<QPair<int, QString>> rows;

protected:
    // Reports at most one row per call and returns true while rows remain unreported; with 2 rows
    // the calls return true and then false, and with an empty list the first call reports nothing
    // and returns false.
    bool step() override
    {
        if (next_ < rows.size()) {
            reportRow(rows[next_].first, rows[next_].second);
            ++next_;
        }
        return next_ < rows.size();
    }

private:
    int next_ = 0;
};

}

TEST(EventsPanelTest, JoinsBelowTheFaceWithoutMovingIt)
{
    SkinnedTestWindow t;
    EventsPanel* panel = AttachEventsPanel(&t.window, 20, 20);
    t.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window));
    // The window grows by the panel's height alone, and equal minimum and maximum sizes keep it
    // from being resized.
    EXPECT_EQ(t.window.size(), QSize(300, 160 + EventsPanel::PanelHeight));
    EXPECT_EQ(t.window.minimumSize(), t.window.maximumSize());
    EXPECT_EQ(panel->geometry(), QRect(0, 160, 300, EventsPanel::PanelHeight));
    EXPECT_EQ(t.title->geometry(), QRect(10, 4, 120, 14));
    EXPECT_EQ(t.button->geometry(), QRect(240, 130, 50, 22));
    // The point 265,140 still hit-tests to the button, so nothing of the panel covers the face.
    EXPECT_EQ(t.window.childAt(265, 140), t.button);
}

TEST(EventsPanelTest, RowsFromAJobAndTheWindowWithTheirIcons)
{
    SkinnedTestWindow t;
    EventsPanel* panel = AttachEventsPanel(&t.window, 20, 20);
    t.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&t.window));

    RowJob job;
    // Odd numbers take Step and even ones Error, so row 1 expects icon 1 and row 2 expects icon 3
    // in the table below.
    for (int i = 1; i <= 20; ++i)
        job.rows.append({i % 2 ? int(EventIcon::Step) : int(EventIcon::Error), QString("Start ConvertTo %1").arg(i)});
    QObject::connect(&job, &Job::eventRow, panel, &EventsPanel::addRow);
    QSignalSpy done(&job, &Job::finished);
    job.start();
    ASSERT_TRUE(done.wait(60000));
    // Three direct rows follow the job's 20: a known kind, kind 0 and an out-of-range 42, making
    // 23 rows counted from 1.
    panel->addRow(int(EventIcon::Setting), "Sample rate: 22050");
    panel->addRow(0, "no icon");
    panel->addRow(42, "unknown icon");

    ASSERT_EQ(panel->rowCount(), 23);
    EXPECT_EQ(panel->rowText(1), "Start ConvertTo 1");
    EXPECT_EQ(panel->rowText(20), "Start ConvertTo 20");
    EXPECT_EQ(panel->rowText(21), "Sample rate: 22050");
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(panel->rowTime(21)).hasMatch());
    const QImage strip(":/skin/events.png");
    ASSERT_EQ(strip.size(), QSize(EventsSheet::Width, EventsSheet::Height));
    // Pairs of row and expected icon: rows 22 and 23 (kinds 0 and 42) both show none, and row 99,
    // past the end, also reports 0.
    const int icons[][2] = {{1, 1}, {2, 3}, {21, 2}, {22, 0}, {23, 0}, {99, 0}};
    for (const auto& [row, icon] : icons) {
        EXPECT_EQ(panel->rowIcon(row), icon) << row;
        if (icon == 0)
            continue;
        // The row shows its kind's picture from the generator's strip.
        const SkinRect r = EventsSheet::Icon(icon);
        // Converting to the strip's format lets QImage equality compare the pixels instead of
        // failing on a format difference alone.
        const QImage shown = panel->list()->Icon(row).pixmap(r.w, r.h).toImage().convertToFormat(strip.format());
        EXPECT_EQ(shown, strip.copy(r.x, r.y, r.w, r.h)) << row;
    }

    // The newest row is in view, whole.
    QApplication::processEvents();
    ReportListView* list = panel->list();
    // Model indexes count from 0, so index 22 is row 23, the newest.
    const QRect newest = list->visualRect(list->model()->index(22, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(newest)) << newest.y();

    QDir().mkpath("artefacts");
    t.window.grab().save("artefacts/events-panel.png");
    ExpectSoundLooks(t.window);
}
