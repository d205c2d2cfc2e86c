// A picture of the main window playing the first playlist row, as a test
// artefact (artefacts/main-window.png in the test's working folder). Under a
// real display (xvfb-run) it is taken from the screen, so it shows what the
// window system shows, corners included.

#include "app/frmMain.h"
#include "common/UpdateSettings.h"
#include "platform/ui/ScriptedUi.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <vector>

TEST(Screenshot, MainWindowPlayingARow)
{
    SkipFirstRunLiveUpdate();
    for (const char* name : {"First tune.wav", "Second tune.wav"})
        WriteMonoWav(HomeFile(name), std::vector<short>(8000 * 20, 1000));
    ScriptedUi ui;
    frmMain form;
    ASSERT_TRUE(form.Form_Load());
    form.AddFiletoList(HomeFile(""), "First tune.wav");
    form.AddFiletoList(HomeFile(""), "Second tune.wav");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.ImagePlayButton_Click(2);
    ASSERT_TRUE(form.Playing());
    QTest::qWait(1500);

    QPixmap shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        shot = QGuiApplication::primaryScreen()->grabWindow(0, form.x(), form.y(), form.width(), form.height());
    else
        shot = form.grab();
    ASSERT_EQ(shot.size(), QSize(393, 385));
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(shot.save(QStringLiteral("artefacts/main-window.png")));
}
