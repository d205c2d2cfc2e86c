/*
 * Tests the record of three paths (input, output and ripper) kept in one file. Each field is a
 * two-byte little-endian length followed by that many UTF-8 bytes. ParseConPathRecord reads what
 * it can of a short or damaged record. UpdateConPathFile reads the file, lets a callback change
 * the record and writes it back over the start of the file. SerializeConPathRecord cuts fields
 * that are too long for their length.
 */
#include "common/records/ConPathRecord.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// One field as the layout writes it, built by hand so that the module's own
// writer is not its test.
QByteArray field(const QByteArray& text)
{
    // The low byte comes first, so a 5-byte text gets the header bytes 05 00.
    QByteArray b(2, '\0');
    b[0] = char(text.size() & 0xFF);
    b[1] = char(text.size() >> 8);
    return b + text;
}

}

// A record parses field by field. Bytes after the third field are ignored. A field whose length or
// text runs past the end comes out empty, and so does every field after it. So a single byte, or a
// length of 0xFFFF with three bytes behind it, gives an empty record.
TEST(ConPathRecordTest, ReadsWholeShortAndDamagedRecords)
{
    const QByteArray whole = field("/in") + field("/out/\xc3\xa9t\xc3\xa9") + field("/rip");
    struct Case {
        const char* what;
        QByteArray bytes;
        ConPathRecord expected;
    };
    const Case cases[] = {
        {"whole", whole, {"/in", QString::fromUtf8("/out/\xc3\xa9t\xc3\xa9"), "/rip"}},
        {"a tail after the record", whole + "old tail", {"/in", QString::fromUtf8("/out/\xc3\xa9t\xc3\xa9"), "/rip"}},
        {"empty", "", {}},
        {"one byte", QByteArray(1, '\x05'), {}},
        {"third length missing", field("/in") + field("/out"), {"/in", "/out", ""}},
        {"second text cut short", field("/in") + field("/out").left(4), {"/in", "", ""}},
        {"first length past the end", QByteArray("\xff\xff/in", 5), {}},
        {"all empty fields", QByteArray(6, '\0'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseConPathRecord(c.bytes), c.expected);
    }
}

TEST(ConPathRecordTest, FirstWriteCreatesTheFileAndLaterWritesKeepOtherFieldsAndTheTail)
{
    const QString path = ConPathFilePath();
    EXPECT_FALSE(ReadConPathFile().exists);
    ASSERT_TRUE(UpdateConPathFile([](ConPathRecord& r) {
        r.InputPath = "/c/Music";
        r.OutputPath = "/c/Music";
    }));
    // Two 8-byte paths and an empty third field make 2 + 8 + 2 + 8 + 2 = 22 bytes.
    EXPECT_EQ(ReadWholeFile(path), QByteArray("\x08\x00/c/Music\x08\x00/c/Music\x00\x00", 22));

    // The ripper's field, written by hand; a converter write keeps it.
    const QByteArray longer = field("/a/much/longer/input") + field("/out") + field("/rip");
    ASSERT_TRUE(WriteWholeFile(path, longer));
    ASSERT_TRUE(UpdateConPathFile([](ConPathRecord& r) { r.InputPath = "/in"; }));
    const QByteArray own = field("/in") + field("/out") + field("/rip");
    // The new record is shorter than the old one. The old file's bytes beyond it stay in place,
    // and the read below ignores them.
    EXPECT_EQ(ReadWholeFile(path), own + longer.mid(own.size()));
    const ConPathFile file = ReadConPathFile();
    EXPECT_TRUE(file.exists);
    EXPECT_EQ(file.record, (ConPathRecord{"/in", "/out", "/rip"}));
}

TEST(ConPathRecordTest, AFileThatCannotBeReadIsNotReplaced)
{
    // A folder in the file's place: nothing is read, and nothing written over it.
    ASSERT_TRUE(QDir().mkpath(ConPathFilePath()));
    EXPECT_EQ(ReadConPathFile().record, ConPathRecord{});
    // The update fails rather than replace a file that cannot be read.
    EXPECT_FALSE(UpdateConPathFile([](ConPathRecord& r) { r.OutputPath = "/out"; }));
    EXPECT_TRUE(QFileInfo(ConPathFilePath()).isDir());
}

TEST(ConPathRecordTest, LongFieldsAreCutOnACharacterBoundary)
{
    ConPathRecord r;
    r.InputPath = QString(40000, QChar(0xe9));  // two bytes each: 80,000 bytes
    // 40,000 two-byte characters are 80,000 bytes, past the 65,535 that two length bytes can
    // count. The cut stops at 32,767 characters, which is 65,534 bytes, so no character is split.
    const ConPathRecord back = ParseConPathRecord(SerializeConPathRecord(r));
    EXPECT_EQ(back.InputPath, QString(32767, QChar(0xe9)));
}
