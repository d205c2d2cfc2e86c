#include "platform/files/OutputOpening.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

// Whatever stood at the path before, the output holds exactly what is
// written into it; an empty file (a reserved temporary) is the same file
// afterwards.
TEST(OutputOpeningTest, TheOutputHoldsOnlyWhatIsWrittenWhateverStoodThere)
{
    struct Case {
        const char* name;
        bool exists;
        QByteArray before;
    };
    const Case cases[] = {
        {"missing", false, {}},
        {"empty reserved temporary", true, {}},
        {"longer file of old content", true, QByteArray(100000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath("out.wav");
        ino_t before = 0;
        if (c.exists) {
            WriteWholeFile(path, c.before);
            struct stat st {};
            ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
            before = st.st_ino;
        }
        const int fd = OpenOutputForWriting(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "new", 3), 3);
        // Seekable, as writers that go back to their header need.
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        ASSERT_EQ(::write(fd, "N", 1), 1);
        ASSERT_EQ(::close(fd), 0);
        EXPECT_EQ(ReadWholeFile(path), QByteArray("New"));
        if (c.exists) {
            struct stat st {};
            ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
            EXPECT_EQ(st.st_ino, before);
        }
    }
}

TEST(OutputOpeningTest, AFolderThatIsNotThereIsTheSystemsRefusal)
{
    QTemporaryDir folder;
    errno = 0;
    EXPECT_EQ(OpenOutputForWriting(folder.filePath("gone/out.wav")), -1);
    EXPECT_EQ(errno, ENOENT);
}
