/*
 * Checks the help viewer. It reads a contents list from toc.txt in a help folder and opens the
 * first listed page. It shows a topic with an anchor, falls back to the first contents page when a
 * topic's file is absent, and builds an index from each page's title and keywords meta. With no
 * pages it shows a fixed message. Opened through the current UI over an owner window, it must be
 * centred there, sized by SizeOnScreen and hidden by Esc or Ctrl+W.
 */
#include "platform/ui/HelpViewer.h"
#include "platform/ui/UiBackend.h"
#include "platform/ui/WindowPlace.h"
#include "support/TestFiles.h"
#include "support/WindowAudit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

TEST(HelpViewerTest, OpensTopicsAndFallsBackToTheContentsPage)
{
    // The pages are written under TUNEMILL_HOME before the viewer is built, so it finds them when
    // constructed.
    const QString dir = qEnvironmentVariable("TUNEMILL_HOME") + "/help";
    ASSERT_TRUE(WriteWholeFile(dir + "/overview.htm",
                               "<html><head><title>Overview</title>"
                               "<meta name=\"keywords\" content=\"sites, Playlist\"></head>"
                               "<body><p>top</p><a name=\"sites\"></a><p>Sites</p></body></html>"));
    ASSERT_TRUE(WriteWholeFile(dir + "/whatit.htm", "<title>What is Tunemill</title><p>What</p>"));
    // The order in toc.txt, not the file names, decides contentsPages and the page shown first;
    // lines end in CRLF.
    ASSERT_TRUE(WriteWholeFile(dir + "/toc.txt", "whatit.htm\r\noverview.htm\r\n"));

    HelpViewer help(dir);
    EXPECT_EQ(help.contentsPages(), QStringList({"whatit.htm", "overview.htm"}));
    EXPECT_EQ(help.currentTopic(), "whatit.htm");

    EXPECT_TRUE(help.showTopic("overview.htm#sites"));
    EXPECT_EQ(help.currentTopic(), "overview.htm#sites");
    EXPECT_TRUE(help.findChild<QTextBrowser*>()->toPlainText().contains("Sites"));

    // A missing page returns false and sends the viewer back to the first contents page, so the
    // anchor is not kept.
    EXPECT_FALSE(help.showTopic("missing.htm"));
    EXPECT_EQ(help.currentTopic(), "whatit.htm");
    EXPECT_TRUE(help.findChild<QTextBrowser*>()->toPlainText().contains("What"));

    QStringList words;
    for (const auto& e : help.indexEntries())
        words << e.word + "=" + e.page;
    // The keywords "sites, Playlist" are split at the comma and trimmed, and the words sort
    // without regard to case: "sites" comes before "What is Tunemill", which a plain code-point
    // order would reverse.
    EXPECT_EQ(words, QStringList({"Overview=overview.htm", "Playlist=overview.htm",
                                  "sites=overview.htm", "What is Tunemill=whatit.htm"}));
}

TEST(HelpViewerTest, SaysSoWhenThereAreNoPages)
{
    // This folder is never written, so there is neither a toc.txt nor a page, and currentTopic
    // stays empty.
    HelpViewer help(qEnvironmentVariable("TUNEMILL_HOME") + "/nothing");
    EXPECT_FALSE(help.showTopic("overview.htm"));
    EXPECT_EQ(help.currentTopic(), "");
    EXPECT_EQ(help.findChild<QTextBrowser*>()->toPlainText(), "No help pages are installed.");
}

TEST(HelpViewerTest, OpensCentredOverTheAskingWindowAndClosesWithEscOrCtrlW)
{
    // Where a window as wide as the help can be centred over it.
    QWidget owner;
    owner.setGeometry(200, 200, 400, 300);
    owner.show();
    // The test finds the viewer among the top-level widgets afterwards, not through this call.
    CurrentUi().showHelp(QString(), &owner);
    HelpViewer* help = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<HelpViewer*>(w))
            help = viewer;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    const QPoint off = help->frameGeometry().center() - owner.frameGeometry().center();
    // The two centres may differ by at most 4 pixels, counted over x and y together.
    EXPECT_LE(off.manhattanLength(), 4) << off.x() << "," << off.y();
    // It opens at its own size as far as the screen has room, not at the
    // least its panes need.
    const QRect room = help->screen()->availableGeometry();
    // The window takes its sizeHint cut to the available room, so on a large screen it is exactly
    // sizeHint.
    EXPECT_EQ(help->size(), SizeOnScreen(help->sizeHint(), room.size()));
    EXPECT_TRUE(room.contains(help->frameGeometry())) << room.width() << "x" << room.height();
    QDir().mkpath(QStringLiteral("artefacts"));
    EXPECT_TRUE(help->grab().save(QStringLiteral("artefacts/help.png")));
    ExpectSoundLooks(*help);

    // The same pointer is checked each time, so each showHelp must bring back that viewer.
    for (const QKeySequence keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        CurrentUi().showHelp(QString(), &owner);
        ASSERT_TRUE(help->isVisible());
        help->activateWindow();
        // Keys go to the active window, so the test waits for activation before sending them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        QTest::keySequence(help, keys);
        EXPECT_FALSE(help->isVisible()) << keys.toString().toStdString();
    }
}

TEST(HelpViewerTest, TakesItsSizeWhereTheScreenHasRoomAndLessWhereNot)
{
    const QSize wanted(800, 600);
    struct Case {
        QSize available;
        QSize size;
    };
    // Screens less a panel; the window manager's frame needs room around the window.
    const Case cases[] = {
        {{1280, 994}, {800, 600}},
        {{1024, 738}, {800, 600}},
        {{800, 570}, {784, 530}},
        {{640, 450}, {624, 410}},
    };
    // Each expected size is min(wanted, available less 16 across and 40 down). For 800x570 that is
    // min(800, 784) by min(600, 530), giving 784x530. For 1024x738 both wanted sides fit, so
    // 800x600 stands.
    for (const Case& c : cases)
        EXPECT_EQ(SizeOnScreen(wanted, c.available), c.size) << c.available.width() << "x" << c.available.height();
}
