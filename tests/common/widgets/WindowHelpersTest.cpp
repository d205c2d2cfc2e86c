#include "common/widgets/WindowHelpers.h"
#include "platform/ui/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <QWidget>

TEST(OpenLinkTest, PrefixesAsTheModeSaysAndKeepsTheLetterCase)
{
    struct Case { QString link, mode, opened, modeAfter; };
    const Case cases[] = {
        // No scheme: the mode's prefix, the rest as it stands.
        {"www.Example.com/Path/Page.HTM", "WEB", "http://www.Example.com/Path/Page.HTM", "WEB"},
        {"example.com", "web", "http://example.com", "WEB"},
        {"Sales@Example.com", "MAIL", "mailto:Sales@Example.com", "MAIL"},
        // A scheme in any letter case is recognised and left alone.
        {"HTTPS://Secure.example.com/Docs", "WEB", "HTTPS://Secure.example.com/Docs", "WEB"},
        {"Ftp://Files.example.com/Pub/A.TXT", "WEB", "Ftp://Files.example.com/Pub/A.TXT", "WEB"},
        {"Http://example.com", "WEB", "Http://example.com", "WEB"},
        {"MAILTO:Sales@Example.com", "MAIL", "MAILTO:Sales@Example.com", "MAIL"},
        {"mailto:x@example.com", "WEB", "mailto:x@example.com", "WEB"},
        // A scheme further in is no scheme.
        {"example.com/?u=http://other", "WEB", "http://example.com/?u=http://other", "WEB"},
        // Trailing blanks and NULs go, in any mix.
        {QString("example.com/A  ") + QChar(0) + " " + QChar(0), "WEB", "http://example.com/A", "WEB"},
    };
    ScriptedUi ui;
    for (const Case& c : cases) {
        QString link = c.link, mode = c.mode;
        OpenLink(link, mode);
        EXPECT_EQ(link, c.opened);
        EXPECT_EQ(mode, c.modeAfter);
        ASSERT_FALSE(ui.openedUrls().isEmpty());
        // Path and query reach the desktop in their own letter case.
        EXPECT_EQ(ui.openedUrls().last(), QUrl(c.opened)) << c.opened.toStdString();
        EXPECT_EQ(ui.openedUrls().last().path(), QUrl(c.opened).path());
    }
    EXPECT_EQ(ui.openedUrls().size(), int(std::size(cases)));
    EXPECT_EQ(ui.openedUrls()[0].path(), "/Path/Page.HTM");

    // Blanks inside or in front stay; no prefix for another mode, and a link
    // without an allowed scheme never reaches the desktop.
    QString link = "  a b ", mode = "other";
    OpenLink(link, mode);
    EXPECT_EQ(link, "  a b");
    EXPECT_EQ(mode, "OTHER");
    EXPECT_EQ(ui.openedUrls().size(), int(std::size(cases)));
}

TEST(BrowseFolderTest, ReturnsTheFolderWithoutItsTrailingSlash)
{
    ScriptedUi ui;
    ui.queueFolder("/home/u/Music/");
    ui.queueFolder("/");
    ui.queueFolder("/srv/out");
    ui.queueFolderCancel();
    ui.queueFolder("");  // an item without a path
    const QStringList expected = {"/home/u/Music", "/", "/srv/out", "", ""};
    for (const QString& want : expected) {
        QString folder = "previous";
        BrowseFolder(folder, "Output folder");
        EXPECT_EQ(folder, want);
    }
    EXPECT_EQ(ui.folderBrowserTitles(), QStringList(5, "Output folder"));
}

TEST(RoundFormTest, ClipsTheWindowToARoundedRectangleOfItsSize)
{
    QWidget form(nullptr, Qt::FramelessWindowHint);
    form.resize(393, 385);
    RoundForm(&form, 20, 20);
    const QRegion mask = form.mask();
    EXPECT_EQ(mask.boundingRect(), QRect(0, 0, 393, 385));
    // The corners are cut, the edges between them and the middle are not.
    for (const QPoint corner : {QPoint(0, 0), QPoint(392, 0), QPoint(0, 384), QPoint(392, 384),
                                QPoint(2, 1), QPoint(390, 383)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(196, 0), QPoint(0, 192), QPoint(392, 192), QPoint(196, 384),
                                QPoint(10, 10), QPoint(382, 374), QPoint(196, 192)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y();

    // A resized window takes a new region from its new size.
    form.resize(200, 100);
    RoundForm(&form, 10, 10);
    EXPECT_EQ(form.mask().boundingRect(), QRect(0, 0, 200, 100));
}
