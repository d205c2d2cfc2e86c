#include "platform/files/WholeFileBytes.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// A file reads back byte for byte at every size around the bound, also one
// that spans several huge pages; above the bound, or what is no regular
// file, reads as nothing.
TEST(WholeFileBytesTest, ReadsRegularFilesUpToTheBoundWhole)
{
    struct Case {
        const char* name;
        qsizetype size;
        qint64 largest;
        bool read;
    };
    const Case cases[] = {
        {"empty", 0, 10, true},
        {"at the bound", 10, 10, true},
        {"one past the bound", 11, 10, false},
        {"several huge pages", (qsizetype(5) << 20) + 7, qint64(64) << 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray content(c.size, '\0');
        for (qsizetype i = 0; i < c.size; ++i)
            content[i] = char(i * 131 % 251);
        WriteWholeFile(HomeFile("whole.bin"), content);
        const std::optional<WholeFileBytes> whole = WholeFileBytes::read(HomeFile("whole.bin"), c.largest);
        ASSERT_EQ(whole.has_value(), c.read);
        if (c.read) {
            EXPECT_TRUE(whole->bytes() == QByteArrayView(content));
        }
    }
    QDir().mkpath(HomeFile("folder"));
    EXPECT_FALSE(WholeFileBytes::read(HomeFile("folder"), 1000));
    EXPECT_FALSE(WholeFileBytes::read(HomeFile("missing.bin"), 1000));
}

// The bytes belong to the reader: a file replaced or truncated after its
// reading leaves them as read, and a moved reading keeps them.
TEST(WholeFileBytesTest, BytesStayAsReadAfterTheFileChangesAndAfterAMove)
{
    WriteWholeFile(HomeFile("list.kvp"), QByteArray(100000, 'a'));
    std::optional<WholeFileBytes> whole = WholeFileBytes::read(HomeFile("list.kvp"), 1 << 20);
    ASSERT_TRUE(whole);
    QFile file(HomeFile("list.kvp"));
    ASSERT_TRUE(file.resize(0));
    WholeFileBytes moved = std::move(*whole);
    EXPECT_TRUE(moved.bytes() == QByteArrayView(QByteArray(100000, 'a')));
}
