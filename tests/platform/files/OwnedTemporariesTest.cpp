/*
 * Tests the temporaries the program makes: a marked copy beside a target, whose name carries its
 * maker's process id and which its maker holds locked, and a work folder that goes with its
 * object. RemoveDeadTemporaries sweeps a folder and should take only such entries once their maker
 * has ended. To make a maker really end, a test forks a child, lets it make a copy and exit, and
 * reads the copy's name back through a pipe. Name parsing is also checked on its own through
 * OwnerOfTemporary and IsTemporaryCopyName.
 */
#include "platform/files/LeftoverSweep.h"
#include "platform/files/OwnedTemporaries.h"
#include "platform/files/TemporaryNames.h"

#include "support/Leftovers.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Whether another open of path could take its lock now.
bool LockIsFree(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    // A failed open counts as not free, so a missing path reads as locked here, not as free.
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

}

TEST(OwnedTemporariesTest, TheSweepTakesOnlyMarkedEntriesOfEndedProcesses)
{
    for (const SweepPlace place : {SweepPlace::BesideFiles, SweepPlace::HoldsOurFolders}) {
        SCOPED_TRACE(place == SweepPlace::BesideFiles ? "beside files" : "a folder of our folders");
        QTemporaryDir folder;
        // PlantLeftovers fills the folder with entries the sweep must take (ours) and entries it
        // must leave (theirs).
        const Leftovers planted = PlantLeftovers(folder.path(), "song.mp3", place);
        // A marked link of an ended process stays, and so does what it names.
        QTemporaryDir elsewhere;
        WriteWholeFile(elsewhere.filePath("keep.wav"), "a user's file");
        // EndedProcessId gives an id with no live process, so the links below carry an ended
        // maker's mark.
        const QString dead = QString::number(EndedProcessId());
        // One link name follows the hidden copy form and one the work folder form, so each place's
        // pattern meets a link.
        for (const QString& link : {".song.mp3.tm" + dead + "-L1nk00", "tunemill-burn.tm" + dead + "-L1nk00"})
            ASSERT_TRUE(QFile::link(elsewhere.path(), folder.filePath(link)));

        // The count returned is what was removed: just the planted entries, not the two links,
        // although their names carry an ended id.
        EXPECT_EQ(RemoveDeadTemporaries(folder.path(), place), planted.ours.size());
        EXPECT_EQ(planted.remaining(folder.path()), planted.theirs);
        // System is in the filter so that links are listed too; both must still stand.
        EXPECT_EQ(QDir(folder.path()).entryList({"*L1nk00"}, QDir::System | QDir::Hidden | QDir::AllEntries).size(), 2);
        // The sweep did not follow a link into the folder it names.
        EXPECT_EQ(ReadWholeFile(elsewhere.filePath("keep.wav")), "a user's file");
    }
}

TEST(OwnedTemporariesTest, ACopyIsLockedWhileItLivesAndGoesWhenItsMakerEnds)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("song.wav");
    QString error;
    OwnedTemporary mine = OwnedTemporary::Beside(target, &error);
    ASSERT_TRUE(mine.isValid()) << error.toStdString();
    // The copy's name is the target's with a leading dot and a .tm mark, and the mark parses back
    // to this process's id.
    EXPECT_TRUE(QFileInfo(mine.path()).fileName().startsWith(".song.wav.tm"));
    EXPECT_EQ(OwnerOfTemporary(QFileInfo(mine.path()).fileName()), qint64(::getpid()));
    EXPECT_FALSE(LockIsFree(mine.path()));
    // A name as long as a file system allows still gets a marked copy.
    OwnedTemporary longest = OwnedTemporary::Beside(folder.filePath(QString(251, QChar(0x00e9)).left(125) + ".mp3"), &error);
    ASSERT_TRUE(longest.isValid()) << error.toStdString();
    EXPECT_TRUE(IsTemporaryCopyName(QFileInfo(longest.path()).fileName()));
    longest.discard();

    // A child makes its copy and ends as a killed job would: its lock goes
    // with it, whatever its id now names.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    if (child == 0) {
        // The child never discards its copy: _exit runs no destructors, so the file stays behind
        // as a killed job's would, while its lock ends with the process.
        OwnedTemporary copy = OwnedTemporary::Beside(target);
        const QByteArray name = QFile::encodeName(copy.path());
        (void)!write(pipeEnds[1], name.constData(), size_t(name.size()));
        _exit(0);
    }
    ::close(pipeEnds[1]);
    // Zeroed and read one byte short, so what is read always ends in a terminator.
    char name[4096] = {};
    (void)!read(pipeEnds[0], name, sizeof name - 1);
    ::close(pipeEnds[0]);
    // Waiting makes sure the child, and so its lock, is gone before the sweep runs.
    waitpid(child, nullptr, 0);
    const QString theirs = QFile::decodeName(name);
    ASSERT_TRUE(QFileInfo::exists(theirs)) << theirs.toStdString();

    // Only the child's copy goes; this process's live copy in the same folder stays.
    EXPECT_EQ(RemoveDeadTemporaries(folder.path()), 1);
    EXPECT_FALSE(QFileInfo::exists(theirs));
    EXPECT_TRUE(QFileInfo::exists(mine.path()));
}

TEST(OwnedTemporariesTest, ACopyRemovesOnlyTheFileItMadeAndRenamesOverItsTarget)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("notes.txt");
    ASSERT_TRUE(WriteWholeFile(target, "old"));
    {
        OwnedTemporary copy = OwnedTemporary::Beside(target);
        ASSERT_TRUE(copy.isValid());
        ASSERT_EQ(::write(copy.descriptor(), "new", 3), 3);
        // renameOver leaves the object invalid, so leaving the scope removes nothing, and the
        // target holds the copy's bytes.
        ASSERT_TRUE(copy.renameOver(target));
        EXPECT_FALSE(copy.isValid());
    }
    EXPECT_EQ(ReadWholeFile(target), "new");
    // Its name now holds someone else's file: dropping the copy leaves it.
    OwnedTemporary copy = OwnedTemporary::Beside(target);
    const QString name = copy.path();
    // Another file now sits under the copy's name, so only the name matches what the copy made.
    ASSERT_TRUE(QFile::remove(name));
    ASSERT_TRUE(WriteWholeFile(name, "a file that took the name"));
    copy.discard();
    EXPECT_EQ(ReadWholeFile(name), "a file that took the name");
    // Two files: notes.txt and the stranger's file under the copy's old name.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(OwnedTemporariesTest, AWorkFolderGoesWithItsObjectAndTakesNothingBeyondALink)
{
    QTemporaryDir parent, elsewhere;
    WriteWholeFile(elsewhere.filePath("keep/deep.wav"), "a user's file");
    QString path;
    {
        // The folder is made in parent under a marked name, closed to group and others, and locked
        // while the object lives.
        OwnedWorkFolder work(parent.path(), "tunemill-burn");
        ASSERT_TRUE(work.isValid()) << work.errorString().toStdString();
        path = work.path();
        EXPECT_TRUE(IsWorkFolderName(QFileInfo(path).fileName()));
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
        EXPECT_FALSE(LockIsFree(path));
        WriteWholeFile(work.filePath("layout.bin"), "image");
        WriteWholeFile(work.filePath("sub/inner.bin"), "image");
        // A link out of the folder: removing the folder must drop the link without going into what
        // it names.
        ASSERT_TRUE(QFile::link(elsewhere.path(), work.filePath("link")));
        // A live folder is never swept, whatever id its name carries.
        EXPECT_EQ(RemoveDeadTemporaries(parent.path(), SweepPlace::HoldsOurFolders), 0);
    }
    // Leaving the scope removed the folder with its files and subfolder.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(ReadWholeFile(elsewhere.filePath("keep/deep.wav")), "a user's file");
    {
        OwnedWorkFolder kept(parent.path(), "disc");
        // With auto removal off, the folder outlives its object.
        kept.setAutoRemove(false);
        path = kept.path();
    }
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(OwnedTemporariesTest, ThePrivateWorkFolderLiesInTheCacheFolderAndIsTheUsersAlone)
{
    // The private folder lies under XDG_CACHE_HOME, so the test needs it set.
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    ASSERT_FALSE(cache.isEmpty());
    ASSERT_TRUE(QDir().mkpath(cache + "/tunemill"));
    // 0x7777 sets every QFile permission flag; PrivateWorkFolder must then clear the group and
    // other flags, 0x0077 in that form.
    QFile::setPermissions(cache + "/tunemill", QFile::Permissions(0x7777));
    EXPECT_EQ(PrivateWorkFolder(), cache + "/tunemill");
    EXPECT_EQ(QFileInfo(cache + "/tunemill").permissions() & 0x0077, 0);
    // A link in its place is not taken for it.
    ASSERT_TRUE(QDir(cache + "/tunemill").removeRecursively());
    QTemporaryDir elsewhere;
    // A link put in the folder's place makes PrivateWorkFolder give an empty string rather than
    // follow it.
    ASSERT_TRUE(QFile::link(elsewhere.path(), cache + "/tunemill"));
    EXPECT_EQ(PrivateWorkFolder(), QString());
}

TEST(OwnedTemporariesTest, TheMarkIsMatchedAgainstTheWholeNameWhateverBytesItHolds)
{
    struct Case {
        QString name;
        qint64 owner;
    };
    // Each name with the owner expected, 0 where the name is not marked: a newline inside the name
    // is fine, one after the mark or any byte past it is not.
    const Case cases[] = {
        {".song.mp3.tm123-abcDE9", 123},
        {".two\nlines.mp3.tm123-abcDE9", 123},  // a killed job's copy of such a name is still ours
        {".song.mp3.tm123-abcDE9\n", 0},         // more after the mark
        {"\n.song.mp3.tm123-abcDE9", 123},       // the work folder form: not hidden
        {".song.mp3.tm123-abcDE9x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(OwnerOfTemporary(c.name), c.owner);
    }
    // IsTemporaryCopyName agrees with the owner parse on a newline inside the name and on one
    // after the mark.
    EXPECT_TRUE(IsTemporaryCopyName(".two\nlines.mp3.tm123-abcDE9"));
    EXPECT_FALSE(IsTemporaryCopyName(".song.mp3.tm123-abcDE9\n"));
}

TEST(OwnedTemporariesTest, ACopyIsMadeForItsOwnerAloneAndGetsItsModeThroughItsDescriptor)
{
    QTemporaryDir folder;
    // With umask 0, the 0600 mode can only come from how the copy is created, not from the process
    // mask.
    const ::mode_t before = ::umask(0);
    OwnedTemporary copy = OwnedTemporary::Beside(folder.filePath("song.wav"));
    ::umask(before);
    ASSERT_TRUE(copy.isValid());
    EXPECT_TRUE(copy.isLocked());
    struct stat st {};
    ASSERT_EQ(::fstat(copy.descriptor(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The mode is set through the descriptor, and nameHolds then says the path still names that
    // same file.
    ASSERT_TRUE(copy.setMode(0644));
    ASSERT_EQ(::fstat(copy.descriptor(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_TRUE(copy.nameHolds());
}

TEST(OwnedTemporariesTest, TheHeldPrivateWorkFolderTakesTheWorkFoldersMadeInIt)
{
    // OpenPrivateWorkFolder holds the cache folder open; its mode gives nothing to group or
    // others.
    const HeldFolder held = OpenPrivateWorkFolder();
    ASSERT_TRUE(held.isValid());
    struct stat st {};
    ASSERT_EQ(::fstat(held.descriptor(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
    QString made;
    {
        // A work folder made from the held folder lies directly inside it.
        OwnedWorkFolder work(held, "album");
        ASSERT_TRUE(work.isValid()) << work.errorString().toStdString();
        made = work.path();
        EXPECT_EQ(QFileInfo(made).absolutePath(), held.path());
        const int fd = work.createFile("album.ini");
        ASSERT_GE(fd, 0);
        ::close(fd);
        // createFile does not open a name that exists, so a second create of album.ini gives a
        // negative result.
        EXPECT_LT(work.createFile("album.ini"), 0) << "a name taken is never opened again";
    }
    EXPECT_FALSE(QFileInfo::exists(made));
}
