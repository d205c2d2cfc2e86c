// The About window and the built-in help pages.

#include "ShellFixture.h"

#include "app/HtmlHelp.h"
#include "app/frmSplash.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

TEST(AboutWindow, ShowsTheBuildAndClosesOnAReleaseOverItsBackgroundOnly)
{
    frmSplash splash;
    EXPECT_EQ(splash.LabelBuild->text(), QStringLiteral("Build 41015"));
    EXPECT_EQ(splash.LabelBuild->pos(), QPoint(281, 79));
    EXPECT_EQ(splash.LabelWin->text(), QStringLiteral("for Linux"));
    EXPECT_EQ(splash.LabelWin->pos(), QPoint(352, 79));
    EXPECT_EQ(splash.size(), QSize(443, 278));
    for (const QLabel* label : {splash.LabelBuild, splash.LabelWin, splash.LabelNotice})
        EXPECT_TRUE(splash.rect().contains(label->geometry())) << label->text().toStdString();
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(splash.pos(), QPoint((screen.width() - 443) / 2, (screen.height() - 278) / 2));

    splash.show();
    Release(splash.LabelBuild, {2, 2}, Qt::RightButton);
    EXPECT_TRUE(splash.isVisible());
    Release(&splash, {20, 20}, Qt::RightButton);
    EXPECT_FALSE(splash.isVisible());
}

TEST(AboutWindow, HelpAboutOpensItAfreshEachTime)
{
    LoggingShell shell;
    for (int round = 0; round < 2; ++round) {
        QString shown;
        QTimer::singleShot(20, [&] {
            auto* splash = qobject_cast<frmSplash*>(QApplication::activeModalWidget());
            ASSERT_NE(splash, nullptr);
            shown = splash->LabelBuild->text();
            Release(splash, {10, 200});
        });
        shell.Menus.mHelp[MainMenus::About]->trigger();
        EXPECT_EQ(shown, QStringLiteral("Build 41015"));
    }
}

TEST(Help, RunHtmlHelpOpensTheTopicGiven)
{
    ScriptedUi ui;
    RunHtmlHelp(QStringLiteral("overview.htm#sites"));
    EXPECT_EQ(ui.helpTopics(), QStringList({"overview.htm#sites"}));
}

TEST(Help, BuiltInPagesHoldTheTopicsTheProgramOpens)
{
    HelpViewer viewer(QStringLiteral(":/help"));
    EXPECT_EQ(viewer.contentsPages().value(0), QStringLiteral("whatit.htm"));
    EXPECT_TRUE(viewer.showTopic(QStringLiteral("whatit.htm")));
    EXPECT_TRUE(viewer.showTopic(QStringLiteral("overview.htm#sites")));
    EXPECT_EQ(viewer.currentTopic(), QStringLiteral("overview.htm#sites"));
    QFile overview(QStringLiteral(":/help/overview.htm"));
    ASSERT_TRUE(overview.open(QIODevice::ReadOnly));
    EXPECT_TRUE(overview.readAll().contains("id=\"sites\""));
    // An unknown topic shows the contents page.
    EXPECT_FALSE(viewer.showTopic(QStringLiteral("nothing.htm")));
    EXPECT_EQ(viewer.currentTopic(), QStringLiteral("whatit.htm"));
    EXPECT_GE(viewer.indexEntries().size(), 10);
}
