#include "platform/files/OutputOpening.h"
#include "platform/files/OwnedTemporaries.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

// Whatever the copy held before, the output holds exactly what is written
// into it, in the copy's own file; an empty copy is the same file
// afterwards, and the copy's descriptor and lock outlive the writer's.
TEST(OutputOpeningTest, TheOutputHoldsOnlyWhatIsWrittenIntoTheCopyItself)
{
    for (const QByteArray& before : {QByteArray(), QByteArray(100000, 'x')}) {
        SCOPED_TRACE(before.size());
        QTemporaryDir folder;
        OwnedTemporary copy = OwnedTemporary::Beside(folder.filePath("out.wav"));
        ASSERT_TRUE(copy.isValid());
        ASSERT_EQ(::write(copy.descriptor(), before.constData(), size_t(before.size())), before.size());
        struct stat held {};
        ASSERT_EQ(::fstat(copy.descriptor(), &held), 0);
        const int fd = OpenOutputForWriting(copy.descriptor());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "new", 3), 3);
        // Seekable, as writers that go back to their header need.
        ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
        ASSERT_EQ(::write(fd, "N", 1), 1);
        ASSERT_EQ(::close(fd), 0);
        EXPECT_EQ(ReadWholeFile(copy.path()), QByteArray("New"));
        struct stat after {};
        ASSERT_EQ(::fstat(copy.descriptor(), &after), 0);
        EXPECT_EQ(after.st_ino, held.st_ino);
        const int other = ::open(QFile::encodeName(copy.path()).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
    }
}

TEST(OutputOpeningTest, ADescriptorOfNoFileIsRefused)
{
    QTemporaryDir folder;
    const int dir = ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    errno = 0;
    EXPECT_EQ(OpenOutputForWriting(dir), -1);
    EXPECT_EQ(errno, EINVAL);
    ::close(dir);
    EXPECT_EQ(OpenOutputForWriting(-1), -1);
}
