// The idle logo as it reaches the screen: what the window shows after each
// frame (the window's flushed contents, the platform's screen grab) against
// pictures of the same window kept in tests/data/app, and which controls a
// frame paints with a long playlist in the window.

#include "ShellFixture.h"

#include "app/frmMain.h"
#include "common/skin/MainLayout.h"
#include "common/skin/MainSheet.h"
#include "playlist/RowTexts.h"
#include "support/StartupFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QTest>

namespace {

// The window as the window system was last handed it.
QImage onScreen(QWidget& window)
{
    return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Lets the start-up's posted work and the paints it asks for run.
void settle()
{
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

// Counts the paint events of every widget of one window.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    QHash<QString, int> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && widget && widget->window() == &window_)
            ++painted[widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                     : widget->objectName()];
        return false;
    }

private:
    QWidget& window_;
};

}

// Each idle frame leaves the window exactly as the pictures taken of it show:
// the logo's frame over the background, nothing else changed.
TEST(IdleLogoScreen, EachFrameLeavesTheWindowAsItsPictureShows)
{
    LoggingShell shell;
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    settle();
    // The wakes are the test's alone: the shell's own timer would go on
    // through every frame, and a wake that painted the wrong one would pass
    // once the timer came round to the right one.
    shell.TimerVolume->stop();
    QDir().mkpath(QStringLiteral("artefacts"));
    // On a loaded machine the timer may have woken before it was stopped:
    // the frames count from the one the first wake shows, each later wake
    // showing the next.
    int frame = 0;
    for (int wake = 0; wake < 4; ++wake) {
        SCOPED_TRACE(wake);
        shell.TimerVolume_Timer();
        ASSERT_FALSE(shell.TimerVolume->isActive());
        frame = wake == 0 ? shell.Animation.idleFrame() : (frame + 1) % MainSheet::ToolBarFrameCount;
        ASSERT_EQ(shell.Animation.idleFrame(), frame);
        const QImage expected(QStringLiteral(TUNEMILL_TEST_DATA "/app/idle-logo-%1.png").arg(frame));
        EXPECT_FALSE(expected.isNull());
        // The frame's paint may come late on a loaded machine.
        QImage shot;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shot = onScreen(shell);
                return shot == expected.convertToFormat(QImage::Format_RGB32);
            },
            30000));
        shot.save(QStringLiteral("artefacts/idle-logo-%1.png").arg(wake));
    }
}

// A logo frame paints the logo alone: not the window behind it, not the
// playlist with its 1,000 rows, nor any other control.
TEST(IdleLogoScreen, AFramePaintsTheLogoAloneBesideAThousandRows)
{
    SkipFirstRunLiveUpdate();
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    ReportListView* list = form.ListViewPlaylist;
    list->BeginBulkUpdate();
    for (int n = 1; n <= 1000; ++n)
        list->AddRow(RowText(n, QStringLiteral("Tone number %1").arg(n)),
                     {QStringLiteral("0:01"), QStringLiteral("wav"), QStringLiteral("0.1m"), QStringLiteral("/music/"),
                      QStringLiteral("tone%1.wav").arg(n), QStringLiteral("PCM")});
    list->EndBulkUpdate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();

    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    PaintCounter counter(form);
    for (int wake = 0; wake < 6; ++wake) {
        form.TimerVolume_Timer();
        QApplication::processEvents();
    }
    EXPECT_EQ(counter.painted, (QHash<QString, int>{{QStringLiteral("ImageToolBar(0)"), 6}}));
}
