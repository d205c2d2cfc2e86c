// Another process that locks an image recorder's folder, or a disc image's,
// holds nothing up: the folder's lock is a file of our own in it, which no
// other user can open, taken without waiting. A process of ours that keeps
// that file locked (a hung Tunemill) costs a look at most the short wait and
// the start-up's tidy nothing; a lock file that cannot be ours is named.

#include "platform/cd/device/CdDisc.h"
#include "platform/cd/virtual/CdImageDrive.h"
#include "platform/cd/virtual/DiscCommit.h"
#include "platform/cd/virtual/ImageRecorder.h"
#include "platform/cd/write/CdWriterErrors.h"

#include "support/BurnFixture.h"
#include "support/LockHolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kSectors = 150;
// Far past the lock's own wait, far short of a hang.
constexpr qint64 kAnswersWithinMs = 10000;

BurnImage Image(const QTemporaryDir& dir, char fill)
{
    return FilledImage(dir, fill, kSectors);
}

// A session that leaves the disc open.
RecorderResult Write(ImageRecorder& recorder, const BurnImage& image)
{
    return WriteSession(recorder, image, false);
}

// Puts at a lock file's name what is not ours: a link to elsewhere, or an
// empty file of another user's.
bool PutNotOurs(const QString& lockFile, bool link, const QString& elsewhere)
{
    if (!QFile::remove(lockFile))
        return false;
    if (link)
        return QFile::link(elsewhere, lockFile);
    return WriteWholeFile(lockFile, {}) && ::chown(QFile::encodeName(lockFile).constData(), 65534, 65534) == 0;
}

}

TEST(DiscFolderLockTest, AnotherProcessLockingTheFolderItselfHoldsNoLookNoWriteAndNoTidyUp)
{
    for (const int operation : {LOCK_SH, LOCK_EX}) {
        SCOPED_TRACE(operation == LOCK_SH ? "shared" : "exclusive");
        RecorderFolder folder;
        QTemporaryDir layouts;
        ImageRecorder recorder(folder.path());
        ASSERT_EQ(Write(recorder, Image(layouts, 'a')).code, 0);
        // As flock(1) on the folder would, which reading it is enough for.
        LockHolder holder(folder.path(), operation);
        ASSERT_TRUE(holder.holding());
        QElapsedTimer clock;
        clock.start();
        TidyDiscFolder(folder.path());
        EXPECT_EQ(recorder.readDisc().discStatus, 1);
        EXPECT_EQ(Write(recorder, Image(layouts, 'b')).code, 0);
        const RippedDisc ripped = RipBack(folder.file(DiscCueName()));
        EXPECT_TRUE(ripped.error.isEmpty()) << ripped.error.toStdString();
        EXPECT_EQ(ripped.tracks.size(), 2u);
        EXPECT_LT(clock.elapsed(), kAnswersWithinMs);
    }
}

TEST(DiscFolderLockTest, ALockFileHeldElsewhereOrNotOursFailsTheLookAndTheCommitInWordsAndTheTidyLeavesIt)
{
    enum class Hold { ByAnotherProcess, ALink, AnotherUsersFile };
    const struct {
        const char* what;
        Hold hold;
        QString says;  // after the folder's path
    } cases[] = {
        {"held by another process of ours", Hold::ByAnotherProcess, "Another program holds "},
        {"a link in its place", Hold::ALink, " is a link, not the lock file Tunemill makes: remove it"},
        {"another user's file", Hold::AnotherUsersFile, " is not Tunemill's own lock file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.hold == Hold::AnotherUsersFile && ::getuid() != 0) {
            std::printf("another user's lock file is tried only as root\n");
            continue;
        }
        RecorderFolder folder;
        QTemporaryDir layouts;
        ImageRecorder recorder(folder.path());
        ASSERT_EQ(Write(recorder, Image(layouts, 'a')).code, 0);
        const QString lockFile = folder.file(DiscLockName());
        std::unique_ptr<LockHolder> holder;
        if (c.hold == Hold::ByAnotherProcess) {
            holder = std::make_unique<LockHolder>(lockFile);
            ASSERT_TRUE(holder->holding());
        } else {
            ASSERT_TRUE(PutNotOurs(lockFile, c.hold == Hold::ALink, layouts.filePath("elsewhere")));
        }
        // An interrupted commit the tidy must leave alone while it cannot lock.
        ASSERT_TRUE(QDir().mkpath(folder.file(DiscCommitName())));

        QElapsedTimer clock;
        clock.start();
        TidyDiscFolder(folder.path());
        EXPECT_TRUE(QFileInfo(folder.file(DiscCommitName())).isDir());
        const RippedDisc ripped = RipBack(folder.file(DiscCueName()));
        EXPECT_TRUE(ripped.error.startsWith("Cannot read the disc in " + folder.path() + ": ")) << ripped.error.toStdString();
        EXPECT_TRUE(ripped.error.contains(c.says)) << ripped.error.toStdString();
        const RecorderResult written = Write(recorder, Image(layouts, 'b'));
        EXPECT_EQ(written.code, CdWriterError::WriteFailed);
        EXPECT_TRUE(written.text.startsWith("Cannot put the disc in place in " + folder.path() + ": "))
            << written.text.toStdString();
        EXPECT_TRUE(written.text.contains(c.says)) << written.text.toStdString();
        EXPECT_LT(clock.elapsed(), kAnswersWithinMs);
        // The disc is the one before, and the next look, the lock free, reads it.
        holder.reset();
        if (c.hold != Hold::ByAnotherProcess) {
            ASSERT_TRUE(QFile::remove(lockFile));
        }
        QDir(folder.file(DiscCommitName())).removeRecursively();
        const RippedDisc after = RipBack(folder.file(DiscCueName()));
        EXPECT_TRUE(after.error.isEmpty()) << after.error.toStdString();
        EXPECT_EQ(after.tracks.size(), 1u);
    }
}

TEST(DiscFolderLockTest, ARecorderLockFileThatIsNotOursRefusesTheWriteInWordsAndLeavesTheDisc)
{
    const struct {
        const char* what;
        bool link;
        const char* says;
    } cases[] = {
        {"a link in its place", true, " is a link, not the lock file Tunemill makes: remove it"},
        {"another user's file", false, " is not Tunemill's own lock file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.link && ::getuid() != 0) {
            std::printf("another user's lock file is tried only as root\n");
            continue;
        }
        RecorderFolder folder;
        QTemporaryDir layouts;
        ImageRecorder recorder(folder.path());
        ASSERT_EQ(Write(recorder, Image(layouts, 'a')).code, 0);
        const QString lockFile = folder.file(RecorderLockName());
        const QString elsewhere = layouts.filePath("elsewhere");
        ASSERT_TRUE(PutNotOurs(lockFile, c.link, elsewhere));
        const RecorderResult written = Write(recorder, Image(layouts, 'b'));
        EXPECT_EQ(written.code, CdWriterError::WriteFailed);
        EXPECT_TRUE(written.text.contains(lockFile + c.says)) << written.text.toStdString();
        // Nothing was made where the link points, and the disc is the one before.
        EXPECT_FALSE(QFileInfo::exists(elsewhere));
        const RippedDisc ripped = RipBack(folder.file(DiscCueName()));
        EXPECT_TRUE(ripped.error.isEmpty()) << ripped.error.toStdString();
        EXPECT_EQ(ripped.tracks.size(), 1u);
    }
}
