// OpenSavePlayList: the default playlist, the dialog, the messages.

#include "common/records/AppGlobals.h"
#include "playlist/MemoryPlaylistRows.h"
#include "playlist/OpenSavePlayList.h"
#include "platform/ui/ScriptedUi.h"
#include "support/TestFiles.h"

#include "EntryPrinting.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace {

// Test files go under the folder named by TUNEMILL_HOME, and the trailing slash lets names be
// appended directly.
QString home()
{
    return qEnvironmentVariable("TUNEMILL_HOME") + "/";
}

// The rows share folder, duration and type, but only the second is selected, so a round trip must
// keep the selection per row.
PlaylistEntries twoRows()
{
    PlaylistEntry a;
    a.title = "A";
    a.duration = "0:10";
    a.folder = "/m/";
    a.fileName = "a.mp3";
    a.type = "mp3";
    PlaylistEntry b = a;
    b.title = "B";
    b.fileName = "b.mp3";
    b.selected = true;
    return {a, b};
}

// Lets no file grow beyond a few bytes, like a full disk, until destroyed.
class FileSizeLimit {
public:
    // Saves the current limits, then ignores SIGXFSZ so a write past the limit fails with an error
    // instead of ending the test process, then lowers only the soft limit.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // Restores the saved limits, so later tests write normally.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

}

TEST(OpenSavePlayListTest, DefaultPlaylistIsSavedSilentlyAndRestored)
{
    ScriptedUi ui;
    MemoryPlaylistRows rows(twoRows());
    // With true, "SAVE" writes Default.kvp in the application folder with no dialog and no
    // message.
    OpenSavePlayList(rows, "SAVE", true);
    EXPECT_EQ(ReadWholeFile(AppFile("Default.kvp")).size(), 2994);

    MemoryPlaylistRows restored({twoRows().at(0)});
    // This starts with one row, so getting exactly two rows back shows the open replaced the rows
    // rather than appending to them.
    OpenSavePlayList(restored, "OPEN", true);
    EXPECT_EQ(restored.rows, twoRows());  // replaced, not appended
    EXPECT_EQ(restored.openedCount, 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.fileDialogs().isEmpty());
}

TEST(OpenSavePlayListTest, EmptyOrMissingDefaultLeavesTheRows)
{
    ScriptedUi ui;
    MemoryPlaylistRows rows(twoRows());
    OpenSavePlayList(rows, "OPEN", true);  // no Default.kvp yet
    EXPECT_EQ(rows.openedCount, 0);

    MemoryPlaylistRows empty;
    OpenSavePlayList(empty, "SAVE", true);
    EXPECT_EQ(ReadWholeFile(AppFile("Default.kvp")).size(), 59);
    // An empty Default.kvp leaves the two rows in place, yet openedCount still rises to 1.
    OpenSavePlayList(rows, "OPEN", true);
    EXPECT_EQ(rows.rows, twoRows());
    EXPECT_EQ(rows.openedCount, 1);
}

// Three dialogs in turn: an upper-case .M3U ending is written as M3U, notes.txt is left untouched,
// and a cancel writes nothing, so only the first save gives a message.
TEST(OpenSavePlayListTest, SaveThroughTheDialog)
{
    ScriptedUi ui;
    MemoryPlaylistRows rows(twoRows());
    ASSERT_TRUE(WriteWholeFile(home() + "notes.txt", "keep"));
    ui.queueFiles(home(), {"list.M3U"});
    ui.queueFiles(home(), {"notes.txt"});
    ui.queueFileCancel();
    OpenSavePlayList(rows, "SAVE", false);
    OpenSavePlayList(rows, "SAVE", false);
    OpenSavePlayList(rows, "SAVE", false);

    ASSERT_EQ(ui.fileDialogs().size(), 3);
    EXPECT_EQ(ui.fileDialogs()[0].title, "Save playlist");
    EXPECT_TRUE(ReadWholeFile(home() + "list.M3U").startsWith("#EXTM3U\r\n"));
    EXPECT_EQ(ReadWholeFile(home() + "notes.txt"), QByteArray("keep"));  // other endings: nothing written
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Saved successfully!");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
}

// A name with no ending takes the ending of the chosen filter: the default filter gives .kvp, and
// filter 3 gives .m3u.
TEST(OpenSavePlayListTest, APlainNameIsSavedInTheKindOfTheChosenFilter)
{
    ScriptedUi ui;
    MemoryPlaylistRows rows(twoRows());
    ui.queueFiles(home(), {"my first list"});    // all supported playlists
    ui.queueFiles(home(), {"party mix"}, 3);     // Winamp M3U
    OpenSavePlayList(rows, "SAVE", false);
    OpenSavePlayList(rows, "SAVE", false);

    EXPECT_EQ(ReadWholeFile(home() + "my first list.kvp").size(), 2994);
    EXPECT_TRUE(ReadWholeFile(home() + "party mix.m3u").startsWith("#EXTM3U\r\n"));
    EXPECT_FALSE(QFile::exists(home() + "my first list"));
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text, "Saved successfully!");
    MemoryPlaylistRows reopened;
    ui.queueFiles(home(), {"my first list.kvp"});
    OpenSavePlayList(reopened, "OPEN", false);
    EXPECT_EQ(reopened.rows, twoRows());
}

// The 1024-byte limit is below the size of a two-row KVP, so both saves fail, and the old file
// must still read "old" with no default file and no other file left in the folder.
TEST(OpenSavePlayListTest, FailedSaveKeepsTheOldFileAndSaysSo)
{
    ScriptedUi ui;
    const QString folder = home() + "lists/";
    const QString path = folder + "list.kvp";
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    MemoryPlaylistRows rows(twoRows());
    ui.queueFiles(folder, {"list.kvp"});
    {
        FileSizeLimit limit(1024);
        OpenSavePlayList(rows, "SAVE", false);
        // Only the dialog save reports a failure; the silent default save adds no message.
        OpenSavePlayList(rows, "SAVE", true);  // the default save fails in silence
    }
    EXPECT_EQ(ReadWholeFile(path), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(AppFile("Default.kvp")));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"list.kvp"});
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Failed to save playlist!");
    EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
}

// The reader is picked from the ending whatever its case; a missing file leaves openedCount
// unchanged, so three opens count as 2.
TEST(OpenSavePlayListTest, OpenThroughTheDialogByEnding)
{
    ScriptedUi ui;
    ASSERT_TRUE(WriteWholeFile(home() + "a.mp3", "x"));
    ASSERT_TRUE(WriteWholeFile(home() + "LIST.M3U", "#EXTM3U\r\n#EXTINF:3,Song\r\na.mp3\r\n"));
    ASSERT_TRUE(WriteWholeFile(home() + "other.txt", "#EXTM3U\r\n#EXTINF:3,Song\r\na.mp3\r\n"));
    MemoryPlaylistRows rows;
    ui.queueFiles(home(), {"LIST.M3U"});
    ui.queueFiles(home(), {"other.txt"});
    ui.queueFiles(home(), {"missing.m3u"});
    OpenSavePlayList(rows, "OPEN", false);
    OpenSavePlayList(rows, "OPEN", false);
    OpenSavePlayList(rows, "OPEN", false);
    EXPECT_EQ(ui.fileDialogs().at(0).title, "Open playlist");
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].title, "Song");
    EXPECT_EQ(rows.openedCount, 2);  // the .txt reads nothing but still counts as opened
    // The M3U reading saved the default playlist.
    EXPECT_EQ(ReadWholeFile(AppFile("Default.kvp")).size(), 1994);
}

TEST(OpenSavePlayListTest, RefusedFilesShowTheirMessage)
{
    struct Case { const char* name; const char* text; const char* message; };
    const Case cases[] = {
        {"a.m3u", "#EXTM3U \r\nx\r\n", "Invalid Winamp M3U Playlist!"},
        {"a.pls", "[list]\r\nx\r\n", "Invalid Winamp PLS Playlist!"},
        {"a.wvx", "<ASX Version = \"3.0\">\r\nx\r\n", "Invalid Media Player Playlist!"},
    };
    for (const Case& c : cases) {
        // A fresh ScriptedUi for each case makes the message count start at zero.
        ScriptedUi ui;
        ASSERT_TRUE(WriteWholeFile(home() + c.name, c.text));
        MemoryPlaylistRows rows(twoRows());
        OpenSavePlaylistFile(rows, home() + c.name, "OPEN", true);
        EXPECT_EQ(rows.rows, twoRows());
        ASSERT_EQ(ui.messages().size(), 1) << c.name;
        EXPECT_EQ(ui.messages()[0].text, c.message);
        EXPECT_EQ(ui.messages()[0].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(QFile::exists(AppFile("Default.kvp")));  // a refused file saves nothing
    }
}
