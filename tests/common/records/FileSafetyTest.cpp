/*
 * Checks the program-folder paths and the file helpers that write settings. AppPath follows
 * TUNEMILL_HOME with any trailing slash dropped and creates the folder. ReplaceFileSafely either
 * puts the whole new contents in place or leaves the old file as it was, leaves no extra file
 * behind, keeps the file's mode and writes through a symbolic link. IsNormalFile accepts existing,
 * non-hidden regular files and links to them. The entry counts assume TUNEMILL_HOME holds only
 * what each test writes.
 */
#include "common/records/AppGlobals.h"
#include "common/records/FileSafety.h"
#include "platform/files/SafeReplace.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>


TEST(AppPathTest, FollowsTunemillHomeWithoutTrailingSlash)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    // The trailing slash must be dropped by AppPath, and the subfolder must exist afterwards even
    // though nothing made it.
    qputenv("TUNEMILL_HOME", (home + "/sub/").toUtf8());
    EXPECT_EQ(AppPath(), home + "/sub");
    EXPECT_EQ(AppFile("Options.dat"), home + "/sub/Options.dat");
    EXPECT_TRUE(QDir(home + "/sub").exists());
}

TEST(FileSafetyTest, ReplaceWritesWholeFileAndLeavesNoTemporary)
{
    const QString path = HomeFile("a.dat");
    ASSERT_TRUE(WriteWholeFile(path, "old contents"));
    ASSERT_TRUE(ReplaceFileSafely(path, "new"));
    EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
    // Exactly one file in the folder: no temporary is left beside a.dat.
    EXPECT_EQ(QDir(qEnvironmentVariable("TUNEMILL_HOME")).entryList(QDir::Files).size(), 1);
}

TEST(FileSafetyTest, FailedReplaceKeepsTheOldFile)
{
    // A file-size limit makes the write fail even for root, like a full disk.
    const QString path = HomeFile("a.dat");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    bool ok = true, smallOk = true;
    {
        // The size limit holds only inside this block, so the checks after it can write again.
        const WriteSizeLimit limit(1024);
        ok = ReplaceFileSafely(path, QByteArray(64 * 1024, 'x'));
        // Smaller than Qt's write buffer: the failure only shows when it is flushed.
        smallOk = ReplaceFileSafely(path, QByteArray(3000, 'x'));
    }
    EXPECT_FALSE(ok);
    EXPECT_FALSE(smallOk);
    EXPECT_EQ(ReadWholeFile(path), QByteArray("old"));
    EXPECT_EQ(QDir(qEnvironmentVariable("TUNEMILL_HOME")).entryList(QDir::Files).size(), 1);
    // A path whose parent folder is missing reports failure.
    EXPECT_FALSE(ReplaceFileSafely(HomeFile("no/such/folder/a.dat"), "x"));
}

TEST(FileSafetyTest, ReplaceKeepsTheFilesModeAndReplacesWhatALinkNames)
{
    const QString path = HomeFile("a.dat");
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    const QString link = HomeFile("link.dat");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(ReplaceFileSafely(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadWholeFile(path), QByteArray("new"));
    // The 0xf0ff mask keeps the owner, group and other bits and drops Qt's 0x0f00 user bits, which
    // depend on the current user rather than on the file.
    EXPECT_EQ(QFile::permissions(path) & 0xf0ff, mode & 0xf0ff);
    // Two entries, the file and the link; Hidden and System are included so that a leftover
    // dot-file or a broken link would also be counted.
    EXPECT_EQ(QDir(qEnvironmentVariable("TUNEMILL_HOME")).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(FileSafetyTest, NormalFileRule)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    ASSERT_TRUE(WriteWholeFile(home + "/a.mp3", "x"));
    ASSERT_TRUE(WriteWholeFile(home + "/.hidden.mp3", "x"));
    QDir().mkpath(home + "/folder.mp3");
    QFile::link(home + "/a.mp3", home + "/link.mp3");
    struct Case { QString name; bool normal; };
    const Case cases[] = {
        {"a.mp3", true}, {"link.mp3", true}, {".hidden.mp3", false},
        {"folder.mp3", false}, {"missing.mp3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNormalFile(home + "/" + c.name), c.normal) << c.name.toStdString();
    // An empty path is never a normal file.
    EXPECT_FALSE(IsNormalFile(QString()));
}
