// Playlist files on disk: the older-build conversion, long files read in
// pieces, nesting, and rows going through each format and back.

#include "common/records/AppGlobals.h"
#include "playlist/MemoryPlaylistRows.h"
#include "playlist/OpenSavePlayList.h"
#include "playlist/PlaylistFiles.h"
#include "playlist/formats/KvpFormat.h"
#include "platform/ui/ScriptedUi.h"
#include "support/TestFiles.h"

#include "EntryPrinting.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Every file of these tests lives under the folder named by TUNEMILL_HOME. The trailing slash lets
// callers append a bare file name.
QString home()
{
    return qEnvironmentVariable("TUNEMILL_HOME") + "/";
}

// Reads a checked-in file from the playlist test data whole, so a test can write it out and later
// compare the bytes left on disk against it.
QByteArray fixture(const char* name)
{
    return ReadWholeFile(QString(TUNEMILL_TEST_DATA "/playlist/") + name);
}

// An audio file of the given length in bytes (its contents never matter here).
void makeAudioFile(const QString& path, int bytes)
{
    ASSERT_TRUE(WriteWholeFile(path, QByteArray(bytes, 'a')));
}

// The type cell is the last three characters of the name, so "a.mp3" gives "mp3". The size is
// fixed at "1.0m", and format and selection keep their defaults unless a test sets them.
PlaylistEntry row(const QString& title, const QString& duration, const QString& folder, const QString& name)
{
    PlaylistEntry e;
    e.title = title;
    e.duration = duration;
    e.type = name.right(3);
    e.size = "1.0m";
    e.folder = folder;
    e.fileName = name;
    return e;
}

// Compares rows by path alone, for formats that do not carry every cell.
QStringList pathsOf(const PlaylistEntries& rows)
{
    QStringList paths;
    for (const PlaylistEntry& e : rows)
        paths << e.path();
    return paths;
}

}

TEST(PlaylistKindTest, ByTheLastFourCharactersInAnyCase)
{
    // Only the last four characters count, in any case. "x.m3u8" ends in "m3u8" and "kvp" is too
    // short, so both give None. The .asx, .wax and .wvx endings all map to Asx.
    const std::pair<const char*, PlaylistKind> cases[] = {
        {"a.kvp", PlaylistKind::Kvp}, {"A.M3U", PlaylistKind::M3u}, {"x.Pls", PlaylistKind::Pls},
        {"x.asx", PlaylistKind::Asx}, {"x.WAX", PlaylistKind::Asx}, {"x.wvx", PlaylistKind::Asx},
        {"x.m3u8", PlaylistKind::None}, {"kvp", PlaylistKind::None}, {"x.mp3", PlaylistKind::None},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(PlaylistKindOf(name), kind) << name;
}

// A long .kvp is read a few hundred slots at a time: the rows on either side
// of a piece's edge come back whole, also the texts they share with the row
// above, and a file cut short or counting more slots than it holds gives its
// whole slots.
TEST(KvpReadingTest, LongFilesReadWholeAcrossThePiecesOfTheRead)
{
    PlaylistEntries rows;
    // The 600 rows span more than two pieces. Rows 0..299 and 300..599 differ in folder, and every
    // fifth row is selected, so the texts a row shares with the row above change within the second
    // piece.
    for (int i = 0; i < 600; ++i) {
        // The last row of the first piece differs from the rows after it.
        PlaylistEntry e = row(QStringLiteral("Song %1").arg(i), i == 255 ? "9:59" : "2:30", i < 300 ? "/a/" : "/b/",
                              QStringLiteral("%1.mp3").arg(i));
        e.format = "MPEG";
        e.selected = i % 5 == 0;
        rows << e;
    }
    const QByteArray whole = WriteKvp(rows);
    const QString path = home() + "long.kvp";
    struct Case {
        qsizetype bytes;
        int entries;
    };
    // Cut after the first slot of the second piece, inside it, and far into it.
    const Case cases[] = {
        {whole.size(), 600}, {257 * 1000 + 994, 257}, {257 * 1000 + 500, 256}, {400 * 1000 + 10, 399}};
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWholeFile(path, whole.left(c.bytes)));
        const PlaylistReading reading = ReadPlaylistFile(path, PlaylistKind::Kvp, KvpConversion::OnDisk);
        // rows.mid(0, n) is the first n rows. A shortened file must give exactly its leading whole
        // rows, with nothing made from the partial slot.
        EXPECT_EQ(reading.entries, rows.mid(0, c.entries)) << c.bytes;
        EXPECT_EQ(reading.entriesRead, c.entries) << c.bytes;
    }
}

TEST(KvpConversionTest, OlderBuildFileIsRewrittenOnOpen)
{
    const QString path = home() + "old.kvp";
    ASSERT_TRUE(WriteWholeFile(path, fixture("older-40999.kvp")));
    MemoryPlaylistRows rows;
    // Opening the older fixture must load its two rows and also leave the file on disk in the
    // newer layout, which the checks below read back.
    OpenSaveMyPlaylistKVP(rows, path, "OPEN", true);
    ASSERT_EQ(rows.rows.size(), 2);
    EXPECT_EQ(rows.rows[0].type, "mp3");

    const QByteArray onDisk = ReadWholeFile(path);
    EXPECT_EQ(onDisk.size(), 2994);
    // The rewritten header names the newer build. The type cells of the two rows sit at fixed
    // offsets exactly 1000 bytes apart.
    EXPECT_TRUE(onDisk.mid(9, 50).startsWith("Tunemill Playlist V5.3 41015"));
    EXPECT_EQ(onDisk.mid(1597, 3), QByteArray("mp3"));
    EXPECT_EQ(onDisk.mid(2597, 3), QByteArray("wav"));
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{"old.kvp"});  // no companion left
}

TEST(KvpConversionTest, ImplausibleOrNestedFilesStayByteIdentical)
{
    // A foreign file that counts one entry but holds 100 bytes.
    const QString junk = home() + "junk.kvp";
    ASSERT_TRUE(WriteWholeFile(junk, fixture("junk.kvp")));
    // The row already in the list shows whether the open replaced it. A refused file must leave
    // that row in place.
    MemoryPlaylistRows rows({row("kept", "0:01", "/m/", "a.mp3")});
    OpenSaveMyPlaylistKVP(rows, junk, "OPEN", true);
    EXPECT_EQ(ReadWholeFile(junk), fixture("junk.kvp"));
    EXPECT_EQ(rows.rows.size(), 1);  // nothing read, nothing replaced

    // An older .kvp named by an ASX entry is converted in memory only.
    const QString older = home() + "inner.kvp";
    ASSERT_TRUE(WriteWholeFile(older, fixture("older-40999.kvp")));
    // The ASX names inner.kvp relative to its own folder.
    ASSERT_TRUE(WriteWholeFile(home() + "outer.asx", "<Asx Version = \"3.0\" >\r\n<Entry> \r\n"
                                                     "<Ref href = \"inner.kvp\"/>\r\n</Entry>\r\n</Asx>\r\n"));
    ScriptedUi ui;
    OpenSaveMediaPlayerWAX(rows, home() + "outer.asx", "OPEN", false);
    EXPECT_EQ(ReadWholeFile(older), fixture("older-40999.kvp"));
    // Three rows means the kept row followed by the two read from inner.kvp, while the file on
    // disk keeps its older bytes.
    ASSERT_EQ(rows.rows.size(), 3);
    EXPECT_EQ(rows.rows[1].type, "mp3");
}

TEST(NestedPlaylistTest, SelfReferenceAndCyclesAreReadOnce)
{
    makeAudioFile(home() + "a.wav", 10);
    makeAudioFile(home() + "b.wav", 10);
    const QByteArray head = "<Asx Version = \"3.0\" >\r\n";
    auto entry = [](const char* ref) { return QByteArray("<Entry> \r\n<Ref href = \"") + ref + "\"/>\r\n</Entry>\r\n"; };
    // self.asx names itself, and one.wax and two.wvx name each other, so following references
    // blindly would never end. Each audio file must still be probed once, in order of first
    // appearance.
    ASSERT_TRUE(WriteWholeFile(home() + "self.asx", head + entry("self.asx") + entry("a.wav") + "</Asx>\r\n"));
    ASSERT_TRUE(WriteWholeFile(home() + "one.wax", head + entry("a.wav") + entry("two.wvx") + "</Asx>\r\n"));
    ASSERT_TRUE(WriteWholeFile(home() + "two.wvx", head + entry("b.wav") + entry("one.wax") + "</Asx>\r\n"));

    ScriptedUi ui;
    MemoryPlaylistRows rows;
    OpenSaveMediaPlayerWAX(rows, home() + "self.asx", "OPEN", true);
    EXPECT_EQ(rows.probed, QStringList{home() + "a.wav"});

    // The list is reset so the probed list holds only the second open's paths.
    rows = MemoryPlaylistRows();
    OpenSaveMediaPlayerWAX(rows, home() + "one.wax", "OPEN", true);
    EXPECT_EQ(rows.probed, (QStringList{home() + "a.wav", home() + "b.wav"}));
}

TEST(NestedPlaylistTest, AsxNamingAnM3uAppendsItsEntries)
{
    makeAudioFile(home() + "music/a.mp3", 2048);
    makeAudioFile(home() + "b.wav", 10);
    ASSERT_TRUE(WriteWholeFile(home() + "inner.m3u", "#EXTM3U\r\n#EXTINF:65,Inner\r\nmusic/a.mp3\r\n"));
    ASSERT_TRUE(WriteWholeFile(home() + "outer.asx",
                               "<Asx Version = \"3.0\" >\r\n<Entry> \r\n<Ref href = \"inner.m3u\"/>\r\n</Entry>\r\n"
                               "<Entry> \r\n<Ref href = \"b.wav\"/>\r\n</Entry>\r\n</Asx>\r\n"));
    ScriptedUi ui;
    MemoryPlaylistRows rows({row("old", "0:01", "/x/", "x.mp3")});
    OpenSaveMediaPlayerWAX(rows, home() + "outer.asx", "OPEN", true);
    // The row "old" is gone, and the m3u's file comes in at the place of its ASX entry, ahead of
    // b.wav.
    EXPECT_EQ(pathsOf(rows.rows), (QStringList{home() + "music/a.mp3", home() + "b.wav"}));
    EXPECT_EQ(rows.rows[0].title, "Inner");
    // The #EXTINF length of 65 seconds becomes the duration text 1:05.
    EXPECT_EQ(rows.rows[0].duration, "1:05");
    EXPECT_EQ(rows.rows[0].size, "0.0m");  // 2 KB from the disk
    EXPECT_EQ(rows.rows[0].type, "mp3");
    // The default playlist was saved with the new rows.
    MemoryPlaylistRows restored;
    // Reading Default.kvp back must give the very rows now in the list.
    OpenSaveMyPlaylistKVP(restored, AppFile("Default.kvp"), "OPEN", true);
    EXPECT_EQ(restored.rows, rows.rows);
}

TEST(PlaylistRoundTripTest, RowsThroughEveryFormat)
{
    // The 3750 KB on disk matches the first row's "3.7m" and 1 KB matches "0.0m". A format that
    // takes sizes from the disk therefore reads back the same cells.
    makeAudioFile(home() + "music/one.mp3", 3750 * 1024);
    makeAudioFile(home() + "two.ogg", 1024);
    PlaylistEntry first = row("Artist - One", "3:25", home() + "music/", "one.mp3");
    first.size = "3.7m";
    first.selected = true;
    first.format = "MPEG";
    // The comma, the ampersand and a duration past an hour test each format's quoting and long
    // times.
    PlaylistEntry second = row("Two, & more", "75:02", home(), "two.ogg");
    second.size = "0.0m";
    const PlaylistEntries rows{first, second};

    ScriptedUi ui;
    for (const char* name : {"list.kvp", "list.m3u", "list.pls", "list.asx"}) {
        const QString path = home() + name;
        MemoryPlaylistRows source(rows);
        ASSERT_TRUE(OpenSavePlaylistFile(source, path, "SAVE", false)) << name;
        MemoryPlaylistRows read;
        OpenSavePlaylistFile(read, path, "OPEN", true);
        EXPECT_EQ(pathsOf(read.rows), pathsOf(rows)) << name;
        // Only .kvp must return every cell. M3U and PLS must keep title, duration, size and type
        // but lose format and selection. ASX is checked only by which files get probed.
        if (PlaylistKindOf(name) == PlaylistKind::Kvp) {
            EXPECT_EQ(read.rows, rows);
        } else if (PlaylistKindOf(name) == PlaylistKind::Asx) {
            EXPECT_EQ(read.probed, pathsOf(rows));  // written without facts: every file probed
        } else {
            ASSERT_EQ(read.rows.size(), 2);
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(read.rows[i].title, rows[i].title) << name;
                EXPECT_EQ(read.rows[i].duration, rows[i].duration) << name;
                EXPECT_EQ(read.rows[i].size, rows[i].size) << name;
                EXPECT_EQ(read.rows[i].type, rows[i].type) << name;
                EXPECT_TRUE(read.rows[i].format.isEmpty());
                EXPECT_FALSE(read.rows[i].selected);
            }
        }
    }
    // No message was shown by any of the four saves and opens.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST(PlaylistRoundTripTest, MissingFilesAreSkippedButStillReplaceTheRows)
{
    ASSERT_TRUE(WriteWholeFile(home() + "gone.pls", "[playlist]\r\nFile1=gone.mp3\r\nTitle1=G\r\nLength1=1\r\n"));
    ScriptedUi ui;
    MemoryPlaylistRows rows({row("old", "0:01", "/x/", "x.mp3")});
    OpenSaveWinaimPls(rows, home() + "gone.pls", "OPEN", true);
    // The PLS names a file that does not exist. It is skipped, yet the old row is still replaced,
    // so the list ends empty.
    EXPECT_TRUE(rows.rows.isEmpty());
}
