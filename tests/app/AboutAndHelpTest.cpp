// The About window and the built-in help pages.

#include "ShellFixture.h"

#include "app/HtmlHelp.h"
#include "app/frmSplash.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/WindowPlace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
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
    // The window is centred on the primary screen with integer division: on a 1280 x 1024 screen
    // it sits at (418, 373).
    EXPECT_EQ(splash.pos(), QPoint((screen.width() - 443) / 2, (screen.height() - 278) / 2));

    splash.show();
    // A release over a label does not close the window; only a release over the window's own
    // background does.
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
        // The About window runs modally, so trigger() below does not return until it closes. The
        // timer fires inside that modal loop, reads the build label and closes the window with a
        // release over its background. The second round checks that a new window opens.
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
    // ScriptedUi records the requested topic instead of showing it.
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
    // The anchor "sites" in the topic must exist as an id in the page itself.
    EXPECT_TRUE(overview.readAll().contains("id=\"sites\""));
    // An unknown topic shows the contents page.
    EXPECT_FALSE(viewer.showTopic(QStringLiteral("nothing.htm")));
    // After a failed topic, the current topic falls back to the first contents page.
    EXPECT_EQ(viewer.currentTopic(), QStringLiteral("whatit.htm"));
    EXPECT_GE(viewer.indexEntries().size(), 10);
}

TEST(Help, OpensWithEveryHeadingOnOneLineAndAScreenfulOfItsPage)
{
    // 1280 x 1024 and 1024 x 768 screens, less a panel.
    for (const QSize available : {QSize(1280, 994), QSize(1024, 738)}) {
        SCOPED_TRACE(available.width());
        HelpViewer viewer(QStringLiteral(":/help"));
        // The viewer's size hint is fitted into the available screen area.
        viewer.resize(SizeOnScreen(viewer.sizeHint(), available));
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        auto* page = viewer.findChild<QTextBrowser*>();
        // A good part of a page, not the dozen lines of a small window.
        EXPECT_GE(page->viewport()->height() / page->fontMetrics().lineSpacing(), 30);
        for (const QString& name : viewer.contentsPages()) {
            viewer.showTopic(name);
            // Lets the new page lay out before its line counts are read.
            QApplication::processEvents();
            int headings = 0;
            for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
                // A heading level of 0 marks an ordinary block, not a heading.
                if (block.blockFormat().headingLevel() == 0)
                    continue;
                ++headings;
                EXPECT_EQ(block.layout()->lineCount(), 1) << name.toStdString() << ": " << block.text().toStdString();
            }
            EXPECT_GT(headings, 0) << name.toStdString();
        }
        viewer.showTopic(QStringLiteral("overview.htm"));
        QDir().mkpath(QStringLiteral("artefacts"));
        // A screenshot for each screen width is kept for inspection.
        viewer.grab().save(QStringLiteral("artefacts/help-overview-%1.png").arg(available.width()));
    }
}
