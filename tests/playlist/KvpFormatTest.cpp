#include "common/records/StoredText.h"
#include "playlist/formats/KvpFormat.h"
#include "support/TestFiles.h"

#include "EntryPrinting.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace {

PlaylistEntry songEntry()
{
    PlaylistEntry e;
    e.title = "Artist - Song";
    e.duration = "3:07";
    e.type = "mp3";
    e.size = "3.7m";
    e.folder = "/music/";
    e.fileName = "song.mp3";
    e.format = "MPEG 1 Layer 3, 44,100 Hz, 128 kbps";
    e.selected = true;
    return e;
}

QByteArray field(const char* value, int width)
{
    QByteArray f(value);
    f.append(width - f.size(), ' ');
    return f;
}

// Two entries written by build 40999: a 200-byte format field and no type.
QByteArray olderFixture()
{
    return ReadWholeFile(TUNEMILL_TEST_DATA "/playlist/older-40999.kvp");
}

}

TEST(KvpFormatTest, OneRowFileHasTheExactLayout)
{
    const QByteArray bytes = WriteKvp({songEntry()});
    ASSERT_EQ(bytes.size(), 1994);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData()), 1);
    EXPECT_EQ(bytes.mid(2, 7), QByteArray(7, '\0'));
    EXPECT_EQ(bytes.mid(9, 50), field("Tunemill Playlist V5.3 41015", 50));
    EXPECT_EQ(bytes.mid(59, 941), QByteArray(941, '\0'));
    const QByteArray slot = bytes.mid(1000);
    EXPECT_EQ(slot.mid(0, 380), field("Artist - Song//", 380));
    EXPECT_EQ(slot.mid(380, 20), field("3:07//", 20));
    EXPECT_EQ(slot.mid(400, 197), field("MPEG 1 Layer 3, 44,100 Hz, 128 kbps//", 197));
    EXPECT_EQ(slot.mid(597, 3), QByteArray("mp3"));
    EXPECT_EQ(slot.mid(600, 20), field("3.7m//", 20));
    EXPECT_EQ(slot.mid(620, 200), field("/music///", 200));
    EXPECT_EQ(slot.mid(820, 172), field("song.mp3//", 172));
    EXPECT_EQ(slot.mid(992, 2), QByteArray("\xFF\xFF", 2));
}

TEST(KvpFormatTest, EmptyListIs59BytesAndReadsNothing)
{
    const QByteArray bytes = WriteKvp({});
    EXPECT_EQ(bytes.size(), 59);
    EXPECT_EQ(qFromLittleEndian<qint16>(bytes.constData()), 0);
    EXPECT_TRUE(ReadKvp(bytes).isEmpty());
}

TEST(KvpFormatTest, RowsComeBackWhole)
{
    PlaylistEntry second = songEntry();
    second.selected = false;
    second.type = "ab ";  // a two-letter type keeps its blank
    second.title = "a//b";
    second.folder = QString::fromUtf8("/Müsik/日本/");
    second.format.clear();
    const PlaylistEntries rows{songEntry(), second};
    EXPECT_EQ(ReadKvp(WriteKvp(rows)), rows);
}

// Rows that repeat a field of the row above share its text; a field that
// differs, even just after a repeated one, reads as its own.
TEST(KvpFormatTest, RepeatedFieldsReadAsTheSameTextAsAbove)
{
    PlaylistEntries rows(4, songEntry());
    rows[1].title = "Other";
    rows[2].folder = QString::fromUtf8("/Müsik/");
    rows[2].selected = false;
    rows[3].folder = rows[2].folder;
    rows[3].type = "ab ";
    const PlaylistEntries read = ReadKvp(WriteKvp(rows));
    ASSERT_EQ(read, rows);
    EXPECT_TRUE(read[1].folder.isSharedWith(read[0].folder));
    EXPECT_FALSE(read[2].folder.isSharedWith(read[1].folder));
    EXPECT_TRUE(read[3].folder.isSharedWith(read[2].folder));
    EXPECT_TRUE(read[2].type.isSharedWith(read[1].type));
}

TEST(KvpFormatTest, LongValuesAreCutSoTheEndMarkFits)
{
    PlaylistEntry e = songEntry();
    e.title = QString(378, 'x');
    EXPECT_EQ(ReadKvp(WriteKvp({e})).at(0).title, e.title);

    // 200 two-byte characters in the 200-byte folder field: 99 fit before "//".
    e.folder = QString(200, QChar(0xE9));
    const QByteArray bytes = WriteKvp({e});
    EXPECT_EQ(bytes.mid(1620, 200), QString(99, QChar(0xE9)).toUtf8() + "//");
    EXPECT_EQ(ReadKvp(bytes).at(0).folder, QString(99, QChar(0xE9)));
}

TEST(KvpFormatTest, FieldWritingRule)
{
    struct Case { QString value; int width; QByteArray mark; QByteArray stored; };
    const QString e = QString(QChar(0xE9));  // two bytes of UTF-8
    const Case cases[] = {
        {"abc", 8, "//", "abc//   "},
        {"abcdef", 8, "//", "abcdef//"},                 // just fits before the end mark
        {"abcdefg", 8, "//", "abcdef//"},                // cut so that the end mark fits
        {e + e + e + e, 8, "//", "\xC3\xA9\xC3\xA9\xC3\xA9//"},  // cut between characters
        {"a" + e, 4, "//", "a// "},                      // never inside one
        {"xyz", 1, "//", "/"},                           // narrower than the end mark
        {"ab", 5, "", "ab   "},                          // no end mark: blanks only
        {"", 3, "//", "// "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeFixedField(c.value, c.width, c.mark), c.stored) << c.value.toStdString();
}

TEST(KvpFormatTest, FieldReadingRule)
{
    struct Case { QByteArray stored; QString value; };
    const Case cases[] = {
        {"/m///   ", "/m/"},        // one end mark dropped
        {"a//b//  ", "a//b"},
        {"plain   ", "plain"},      // no end mark: the trimmed text
        {QByteArray("x//\0\0 ", 6), "x"},
        {"\xE9t\xE9//", QString::fromUtf8("été")},  // not UTF-8: Windows-1252
        {"        ", ""},
        // Long padding of blanks and NULs, mixed within a word and across words.
        {"12345678//" + QByteArray(5, ' ') + QByteArray(3, '\0') + QByteArray(367, ' '), "12345678"},
        {"ab//" + QByteArray("\0 \0 \0 \0 ", 8) + QByteArray(16, '\0') + QByteArray(9, ' '), "ab"},
        {QByteArray(24, '\0'), ""},
        {"a b " + QByteArray(7, ' ') + "c//" + QByteArray(20, ' '), "a b        c"},  // inner blanks stay
        {"\xEF\xBB\xBFx//  ", QString(QChar(0xFEFF)) + "x"},  // a byte-order mark is kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeFixedField(c.stored, "//"), c.value) << c.stored.constData();
}

TEST(KvpFormatTest, CountIsCheckedAgainstTheFile)
{
    QByteArray bytes = WriteKvp({songEntry(), songEntry()});
    qToLittleEndian<qint16>(5, bytes.data());
    EXPECT_EQ(ReadKvp(bytes).size(), 2);  // only the slots present
    qToLittleEndian<qint16>(-3, bytes.data());
    EXPECT_TRUE(ReadKvp(bytes).isEmpty());
    qToLittleEndian<qint16>(2, bytes.data());
    EXPECT_EQ(ReadKvp(bytes.left(2993)).size(), 1);  // the second slot is cut short
    EXPECT_TRUE(ReadKvp(QByteArray("\x01")).isEmpty());
}

TEST(KvpFormatTest, BuildComesFromTheHeaderText)
{
    struct Case { const char* header; int build; bool older; };
    const Case cases[] = {
        {"Tunemill Playlist V5.3 41015", 41015, false},
        {"Tunemill Playlist V5.2 40999", 40999, true},
        {"Other Player V5.9  41200", 4120, true},    // five characters from " 4120", blank skipped
        {"Playlist 41015", 0, true},                  // no "V5.": characters 5 to 9
        {"List41015", 41015, false},
        {"", 0, true},
    };
    for (const Case& c : cases) {
        QByteArray bytes = WriteKvp({songEntry()});
        bytes.replace(9, 50, field(c.header, 50));
        const KvpFile file = ReadKvpHeader(bytes);
        EXPECT_EQ(file.build, c.build) << c.header;
        EXPECT_EQ(file.isOlderBuild(), c.older) << c.header;
    }
}

TEST(KvpFormatTest, OlderBuildIsReadInItsLayoutAndConverted)
{
    const QByteArray old = olderFixture();
    ASSERT_TRUE(ReadKvpHeader(old).isPlausibleOlderFile());
    const PlaylistEntries rows = ReadKvp(old);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, "Old title");
    EXPECT_EQ(rows[0].type, "mp3");
    EXPECT_EQ(rows[1].type, "wav");
    EXPECT_EQ(rows[0].folder, "/old/");
    EXPECT_EQ(rows[0].format, QString(195, 'f'));  // cut to the narrower field
    EXPECT_TRUE(rows[0].selected);
    EXPECT_FALSE(rows[1].selected);

    const QByteArray converted = ConvertOlderKvp(old);
    EXPECT_EQ(converted.size(), 2994);
    EXPECT_EQ(converted.mid(9, 50), field("Tunemill Playlist V5.3 41015", 50));
    EXPECT_EQ(converted.mid(1597, 3), QByteArray("mp3"));
    EXPECT_FALSE(ReadKvpHeader(converted).isOlderBuild());
    EXPECT_EQ(ReadKvp(converted), rows);
}

// A path fits when its UTF-8 bytes fit the fields, however many characters
// it has: counted in bytes, up to the last one that fits.
TEST(KvpFormatTest, PathsFitByTheirUtf8Bytes)
{
    const int folderRoom = KvpLongestFolder();
    const int nameRoom = KvpLongestFileName();
    const QString smile = QString::fromUtf8("\U0001F600");  // four bytes, two UTF-16 units
    struct Case {
        QString folder;
        QString fileName;
        bool holds;
    };
    const Case cases[] = {
        {QString(folderRoom, 'f'), QString(nameRoom, 'n'), true},
        {QString(folderRoom + 1, 'f'), "a.wav", false},
        {"/m/", QString(nameRoom + 1, 'n'), false},
        {QString(folderRoom / 2, QChar(0xE4)), "a.wav", true},  // two bytes each
        {QString(folderRoom / 2 + 1, QChar(0xE4)), "a.wav", false},
        {"/m/", QString(nameRoom / 3, QChar(0x65E5)), true},  // three bytes each
        {"/m/", QString(nameRoom / 3 + 1, QChar(0x65E5)), false},
        {"/m/", smile.repeated(nameRoom / 4), true},
        {"/m/", smile.repeated(nameRoom / 4 + 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KvpHoldsPath(c.folder, c.fileName), c.holds)
            << c.folder.toUtf8().size() << " + " << c.fileName.toUtf8().size() << " bytes";
}
