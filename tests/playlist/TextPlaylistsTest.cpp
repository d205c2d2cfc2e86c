// The readers and writers of M3U, PLS and ASX over bytes.

#include "playlist/formats/AsxFormat.h"
#include "playlist/formats/M3uFormat.h"
#include "playlist/formats/PlsFormat.h"
#include "playlist/formats/XmlText.h"

#include <gtest/gtest.h>

namespace {

// Relative entries resolve against this folder. The trailing slash makes joining plain
// concatenation, so an empty entry resolves to "/lists/".
const QString Folder = "/lists/";

// Splits at the last '/': "/m/a.mp3" gives folder "/m/" and file name "a.mp3". With no slash,
// index -1 gives an empty folder and the whole text as the name.
PlaylistEntry row(const QString& title, const QString& duration, const QString& path)
{
    PlaylistEntry e;
    e.title = title;
    e.duration = duration;
    const qsizetype slash = path.lastIndexOf('/');
    e.folder = path.left(slash + 1);
    e.fileName = path.mid(slash + 1);
    return e;
}

// crlfText is a copy, so replacing its CRLF pairs leaves the caller's text intact.
QByteArray withLineEnds(QByteArray crlfText, const char* lineEnd)
{
    return crlfText.replace("\r\n", lineEnd);
}

// Reduces each entry to (path, title, seconds), so whole lists compare with EXPECT_EQ and size and
// completeness are left out.
std::vector<std::tuple<QString, QString, qint32>> facts(const TextPlaylist& list)
{
    std::vector<std::tuple<QString, QString, qint32>> out;
    for (const ListedEntry& e : list.entries)
        out.emplace_back(e.path, e.title, e.seconds);
    return out;
}

}

// Backslashes become '/', and a leading separator makes a path absolute; anything else is joined
// to Folder.
TEST(PathRuleTest, RelativeAbsoluteAndDrivePaths)
{
    struct Case { const char* listed; const char* resolved; };
    const Case cases[] = {
        {"music/a.mp3", "/lists/music/a.mp3"},
        {"music\\a.mp3", "/lists/music/a.mp3"},
        {"/music/a.mp3", "/music/a.mp3"},
        {"\\music\\a.mp3", "/music/a.mp3"},
        {"C:\\a.mp3", "C:/a.mp3"},  // stays a drive path, which does not exist here
        {"", "/lists/"},
        // file:// URIs are local paths, percent-decoded as UTF-8.
        {"file:///home/u/My%20Music/a%20b.mp3", "/home/u/My Music/a b.mp3"},
        {"file:///m/%C3%89t%C3%A9%20%E6%97%A5.ogg", "/m/\u00c9t\u00e9 \u65e5.ogg"},
        {"FILE:///m/%25.mp3", "/m/%.mp3"},
        {"file://localhost/m/a.mp3", "/m/a.mp3"},
        {"http://host/a.mp3", "/lists/http://host/a.mp3"},  // another scheme: a missing file, as before
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePlaylistPath(QString::fromUtf8(c.listed), Folder), QString::fromUtf8(c.resolved)) << c.listed;
}

TEST(M3uTest, ReadsEntriesWithEveryLineEnd)
{
    // Only the first comma after the seconds splits, so the title keeps its own commas. A -1
    // length stays -1, and the "# a comment" line yields nothing.
    const QByteArray crlf = "#EXTM3U\r\n#EXTINF:205,Artist - Song, with commas\r\nmusic\\a.mp3\r\n"
                            "# a comment\r\n#EXTINF:-1,Second\r\n/abs/b.mp3\r\n";
    for (const char* lineEnd : {"\r\n", "\n", "\r"}) {
        const TextPlaylist list = ReadM3u(withLineEnds(crlf, lineEnd), Folder);
        EXPECT_FALSE(list.refusal);
        EXPECT_TRUE(list.savesDefault);
        const std::vector<std::tuple<QString, QString, qint32>> expected{
            {"/lists/music/a.mp3", "Artist - Song, with commas", 205}, {"/abs/b.mp3", "Second", -1}};
        EXPECT_EQ(facts(list), expected);
    }
}

TEST(M3uTest, FileUrisAsLinuxPlayersWriteThem)
{
    // Percent escapes are decoded after the scheme: %20 is a space and %2B is '+'. The PLS reader
    // gives the same three facts.
    const QByteArray m3u = "#EXTM3U\n#EXTINF:10,One\nfile:///home/u/My%20Songs/%C3%A9t%C3%A9.mp3\n"
                           "#EXTINF:20,Two\nfile:///home/u/b%2Bc.ogg\n";
    const std::vector<std::tuple<QString, QString, qint32>> expected{
        {QString::fromUtf8("/home/u/My Songs/\xc3\xa9t\xc3\xa9.mp3"), "One", 10}, {"/home/u/b+c.ogg", "Two", 20}};
    EXPECT_EQ(facts(ReadM3u(m3u, Folder)), expected);
    const QByteArray pls = "[playlist]\nFile1=file:///home/u/My%20Songs/%C3%A9t%C3%A9.mp3\nTitle1=One\nLength1=10\n"
                           "File2=file:///home/u/b%2Bc.ogg\nTitle2=Two\nLength2=20\nNumberOfEntries=2\n";
    EXPECT_EQ(facts(ReadPls(pls, Folder)), expected);
}

TEST(M3uTest, HeaderAndLineRules)
{
    // Lower-case header accepted; an info line followed by another loses its entry.
    TextPlaylist list = ReadM3u("#extm3u\r\n#EXTINF:1,a\r\n#EXTINF:2,b\r\nb.mp3\r\n", Folder);
    // The second info line is read as the path of the first entry, and b.mp3, with no info line
    // before it, yields no entry.
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries[0].path, "/lists/#EXTINF:2,b");

    // An info line without a comma: the title is the whole line.
    list = ReadM3u("#EXTM3U\r\n#EXTINF:77\r\nx.mp3", Folder);
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries[0].title, "#EXTINF:77");
    // The seconds come from the digits after the colon even when no comma follows.
    EXPECT_EQ(list.entries[0].seconds, 77);

    // An info line as the last line has no path and is not used.
    EXPECT_TRUE(ReadM3u("#EXTM3U\r\n#EXTINF:1,a\r\n", Folder).entries.isEmpty());

    // One line, whatever it holds: nothing, no message, the default is saved.
    for (const QByteArray& single : {QByteArray("garbage"), QByteArray("#EXTM3U\r\n"), QByteArray()}) {
        list = ReadM3u(single, Folder);
        EXPECT_FALSE(list.refusal);
        EXPECT_TRUE(list.entries.isEmpty());
        EXPECT_TRUE(list.savesDefault);
    }

    // Any byte before or after the exact header text on its line refuses the list with a message,
    // and the default is not saved.
    for (const QByteArray& bad : {QByteArray("#EXTM3U \r\nx\r\n"), QByteArray("\xEF\xBB\xBF#EXTM3U\r\nx\r\n")}) {
        list = ReadM3u(bad, Folder);
        EXPECT_EQ(list.refusal, "Invalid Winamp M3U Playlist!");
        EXPECT_FALSE(list.savesDefault);
    }
}

TEST(PlsTest, ReadsGroupsOfThree)
{
    // Entries are read as File, Title, Length groups whose numbers are not matched: File7, Title2
    // and Length9 still form one entry. A lower-case "file2" drops its group, a title keeps
    // everything after its first '=', and the length 2.5 becomes 2.
    const QByteArray crlf = "[playlist]\r\nFile1=a.mp3\r\nTitle1=A\r\nLength1=61\r\n"
                            "file2=skipped.mp3\r\nTitle2=B\r\nLength2=5\r\n"
                            "File7=/abs/c.mp3\r\nTitle2=C=D\r\nLength9=2.5\r\n"
                            "NumberOfEntries=3\r\nVersion=2\r\n";
    for (const char* lineEnd : {"\r\n", "\n"}) {
        const TextPlaylist list = ReadPls(withLineEnds(crlf, lineEnd), Folder);
        const std::vector<std::tuple<QString, QString, qint32>> expected{
            {"/lists/a.mp3", "A", 61}, {"/abs/c.mp3", "C=D", 2}};
        EXPECT_EQ(facts(list), expected);
        EXPECT_TRUE(list.savesDefault);
    }
    // NumberOfEntries right after the header shifts every group.
    EXPECT_TRUE(ReadPls("[playlist]\r\nNumberOfEntries=1\r\nFile1=a\r\nTitle1=A\r\nLength1=1\r\n", Folder)
                    .entries.isEmpty());
    // The header must match exactly: a space inside it refuses the list. A header alone is
    // accepted and saves the default.
    const TextPlaylist bad = ReadPls("[play list]\r\nFile1=a\r\n", Folder);
    EXPECT_EQ(bad.refusal, "Invalid Winamp PLS Playlist!");
    EXPECT_FALSE(bad.savesDefault);
    EXPECT_TRUE(ReadPls("[playlist]", Folder).savesDefault);
}

TEST(AsxTest, ReadsEntriesAndTheirFacts)
{
    // The title is trimmed and its entities decoded. A Duration of 00:03:25.000 gives 205 seconds,
    // and the FileSize parameter gives sizeBytes.
    const QByteArray text
        = "<Asx Version = \"3.0\" >\r\n\r\n"
          "<Entry>\r\n<Title > Full &amp; &#233;</Title>\r\n<Duration value = \"00:03:25.000\" />\r\n"
          "<Param Name = \"FileSize\" Value = \"123456\" />\r\n<Ref href = \"music\\a.mp3\"/>\r\n"
          "<Ref href = \"second.mp3\"/>\r\n</Entry>\r\n"
          "<Entry>\r\n<Ref href = \"/abs/x &amp;y &bogus; z.mp3\"/>\r\n</Entry>\r\n"
          "<Entry>\r\n<Ref href = \"nodir.mp3\"/>\r\n<Param Name = \"SourceURL\" Value = \"plain.mp3\" />\r\n</Entry>\r\n"
          "<Entry>\r\n<Param Name = \"SourceURL\" Value = \"C:\\src\\s.mp3\" />\r\n"
          "<Ref href = \"ignored.mp3\"/>\r\n";
    for (const char* lineEnd : {"\r\n", "\n"}) {
        const TextPlaylist list = ReadAsx(withLineEnds(text, lineEnd), Folder);
        ASSERT_EQ(list.entries.size(), 3);
        const ListedEntry& full = list.entries[0];
        EXPECT_EQ(full.path, "/lists/music/a.mp3");  // the first Ref counts
        EXPECT_EQ(full.title, QString::fromUtf8("Full & é"));
        EXPECT_EQ(full.seconds, 205);
        EXPECT_EQ(full.sizeBytes, 123456);
        EXPECT_TRUE(full.complete);
        // Known entities like &amp; are decoded and unknown ones like &bogus; are kept as written.
        // The entry with only a Ref is not complete, while the first, with title, duration and
        // size, is.
        EXPECT_EQ(list.entries[1].path, "/abs/x &y &bogus; z.mp3");
        EXPECT_FALSE(list.entries[1].complete);
        // The entry whose SourceURL holds no "/" adds nothing; the last runs to the file's end.
        EXPECT_EQ(list.entries[2].path, "C:/src/s.mp3");
        EXPECT_TRUE(list.savesDefault);
    }
}

TEST(AsxTest, HeaderRules)
{
    // With more than one line the header must match the writer's exact text. A one-line file is
    // not refused, but saves nothing.
    EXPECT_EQ(ReadAsx("<ASX Version = \"3.0\">\r\n<Entry>\r\n", Folder).refusal, "Invalid Media Player Playlist!");
    const TextPlaylist single = ReadAsx("<ASX Version = \"3.0\">", Folder);
    EXPECT_FALSE(single.refusal);
    EXPECT_FALSE(single.savesDefault);
    // A last line never opens an entry.
    EXPECT_FALSE(ReadAsx("<Asx Version = \"3.0\">\r\n<Entry>", Folder).savesDefault);
}

TEST(XmlTextTest, EscapesAndDecodes)
{
    // The apostrophe is not escaped.
    EXPECT_EQ(EscapeXmlText("a&b<c>\"d'"), "a&amp;b&lt;c&gt;&quot;d'");
    struct Case { const char* text; const char* decoded; };
    const Case cases[] = {
        {"&amp;&lt;&gt;&quot;&apos;", "&<>\"'"}, {"&#65;&#x42;", "AB"}, {"&#0;&#xD800;&#-1;", "&#0;&#xD800;&#-1;"},
        {"&bogus; & &amp", "&bogus; & &amp"}, {"&#x110000;", "&#x110000;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeXmlText(c.text), c.decoded) << c.text;
}

TEST(TextWritersTest, ExactLines)
{
    // Durations in m:ss become seconds: "3:25" gives 205 and "0:07" gives 7.
    const PlaylistEntries rows{row("Song, one", "3:25", "/m/a.mp3"), row("B", "0:07", "/m/b.mp3")};
    EXPECT_EQ(WriteM3u(rows), QByteArray("#EXTM3U\r\n#EXTINF:205,Song, one\r\n/m/a.mp3\r\n"
                                         "#EXTINF:7,B\r\n/m/b.mp3\r\n"));
    EXPECT_EQ(WritePls(rows), QByteArray("[playlist]\r\nFile1=/m/a.mp3\r\nTitle1=Song, one\r\nLength1=205\r\n"
                                         "File2=/m/b.mp3\r\nTitle2=B\r\nLength2=7\r\n"
                                         "NumberOfEntries=2\r\nVersion=2\r\n"));
    EXPECT_EQ(WriteAsx({row("A & <B> \"C\"", "1:00", "/m/x&y.mp3")}),
              QByteArray("<Asx Version = \"3.0\" >\r\n\r\n<Entry> \r\n"
                         "<Title > A &amp; &lt;B&gt; &quot;C&quot;</Title>\r\n\r\n"
                         "<Ref href = \"/m/x&amp;y.mp3\"/>\r\n</Entry>\r\n\r\n</Asx>\r\n"));
    EXPECT_EQ(WriteM3u({}), QByteArray("#EXTM3U\r\n"));
    EXPECT_EQ(WriteAsx({}), QByteArray("<Asx Version = \"3.0\" >\r\n\r\n</Asx>\r\n"));
    // Three entries of three lines each, plus the header and the two closing lines, make 12 line
    // ends.
    EXPECT_EQ(WritePls(PlaylistEntries(3, row("t", "0:01", "/a.mp3"))).count("\r\n"), 12);
}

TEST(TextWritersTest, LineBreaksNeverSplitAnEntry)
{
    // Reading back what each writer wrote gives two entries: the title's CRLF becomes two spaces,
    // the row whose path holds a line break yields no entry, and the last row arrives whole.
    const PlaylistEntries rows{row("two\r\nlines", "0:01", "/m/a.mp3"), row("bad path", "0:01", "/m/a\nb.mp3"),
                               row("last", "0:02", "/m/c.mp3")};
    struct Format { QByteArray (*write)(const PlaylistEntries&); TextPlaylist (*read)(QByteArrayView, const QString&); };
    for (const Format& f : {Format{WriteM3u, ReadM3u}, Format{WritePls, ReadPls}, Format{WriteAsx, ReadAsx}}) {
        const TextPlaylist list = f.read(f.write(rows), Folder);
        ASSERT_EQ(list.entries.size(), 2);
        EXPECT_EQ(list.entries[0].title, "two  lines");
        EXPECT_EQ(list.entries[1].path, "/m/c.mp3");
        EXPECT_EQ(list.entries[1].title, "last");
    }
}
