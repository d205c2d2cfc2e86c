// Saves of a playlist file on the worker and on the calling thread: the file
// ends as the last list asked for, whichever way each save went.

#include "playlist/PlaylistSaves.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

namespace {

PlaylistEntries listOf(int rows, const QString& title)
{
    PlaylistEntries entries;
    for (int i = 0; i < rows; ++i) {
        PlaylistEntry e;
        e.title = title + QString::number(i);
        e.folder = "/music/";
        e.fileName = QString("%1.mp3").arg(i);
        entries << e;
    }
    return entries;
}

// The bytes a save of entries writes.
QByteArray bytesOf(const PlaylistEntries& entries)
{
    const QString reference = HomeFile("reference.kvp");
    WritePlaylistFile(reference, PlaylistKind::Kvp, entries);
    return ReadWholeFile(reference);
}

}

TEST(PlaylistSavesTest, TheFileEndsAsTheLastListAskedForInEveryOrderOfLaterAndNow)
{
    const QString path = HomeFile("Saves.kvp");
    // Long lists first, so that a save now that did not wait would be
    // overwritten by an older list still on the worker.
    struct Case {
        const char* name;
        bool laterThenNow;
    };
    for (const Case& c : {Case{"later, later, now", true}, Case{"now, later, later", false}}) {
        PlaylistSaves saves;
        if (c.laterThenNow) {
            saves.saveLater(path, PlaylistKind::Kvp, listOf(20000, "old"));
            saves.saveLater(path, PlaylistKind::Kvp, listOf(20000, "older"));
            ASSERT_TRUE(saves.saveNow(path, PlaylistKind::Kvp, listOf(2, "new")));
            ASSERT_TRUE(QTest::qWaitFor([&] { return saves.pending() == 0; }, 60000)) << c.name;
            EXPECT_EQ(ReadWholeFile(path), bytesOf(listOf(2, "new"))) << c.name;
        } else {
            ASSERT_TRUE(saves.saveNow(path, PlaylistKind::Kvp, listOf(2, "old")));
            saves.saveLater(path, PlaylistKind::Kvp, listOf(3, "mid"));
            saves.saveLater(path, PlaylistKind::Kvp, listOf(2, "new"));
            EXPECT_EQ(saves.pending(), 2) << c.name;
            ASSERT_TRUE(QTest::qWaitFor([&] { return saves.pending() == 0; }, 60000)) << c.name;
            EXPECT_EQ(ReadWholeFile(path), bytesOf(listOf(2, "new"))) << c.name;
        }
    }
}

TEST(PlaylistSavesTest, GoingAwayFinishesTheSavesAskedFor)
{
    const QString path = HomeFile("Saves.kvp");
    {
        PlaylistSaves saves;
        saves.saveLater(path, PlaylistKind::Kvp, listOf(20000, "kept"));
    }
    EXPECT_EQ(ReadWholeFile(path), bytesOf(listOf(20000, "kept")));
    // The news of the save went with its owner.
    QCoreApplication::processEvents();
}
