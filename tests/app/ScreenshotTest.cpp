// A picture of the main window as a test artefact (artefacts/main-window.png
// in the test's working folder). Under a real display (xvfb-run) it is taken
// from the screen, so it shows what the window system shows, corners included.

#include "ShellFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

TEST(Screenshot, MainWindow)
{
    LoggingShell shell;
    shell.SetupSet();
    shell.SetMouseIcon();
    shell.SetSmallButton(1);
    shell.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell));
    shell.TimerVolume_Timer();
    QTest::qWait(100);

    QPixmap shot;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        shot = QGuiApplication::primaryScreen()->grabWindow(0, shell.x(), shell.y(), shell.width(), shell.height());
    else
        shot = shell.grab();
    ASSERT_EQ(shot.size(), QSize(393, 385));
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(shot.save(QStringLiteral("artefacts/main-window.png")));
}
