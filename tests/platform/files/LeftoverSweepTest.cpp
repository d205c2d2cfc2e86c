// The sweep as an attacker drives it: entries swapped between the listing and
// the removal, look-alike names of a user's, another user's entries, and a
// live owner whose id this process cannot see.
#include "platform/files/LeftoverSweep.h"
#include "platform/files/LeftoverSweepHook.h"
#include "platform/files/OwnedTemporaries.h"

#include "support/Leftovers.h"
#include "support/LockHolder.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <unistd.h>

namespace {

// Runs swap once, right after the listing of the folder whose path ends
// with listedEnd, as a second user would between the listing and the removal.
class SwapAfterListing {
public:
    SwapAfterListing(const QString& listedEnd, std::function<void()> swap)
    {
        listedEnd_ = listedEnd;
        swap_ = std::move(swap);
        SetSweepListedHook([](const QString& folder) {
            if (swap_ && folder.endsWith(listedEnd_))
                std::exchange(swap_, nullptr)();
        });
    }
    ~SwapAfterListing()
    {
        SetSweepListedHook(nullptr);
        swap_ = nullptr;
    }
    bool swapped() const { return !swap_; }

private:
    static inline QString listedEnd_;
    static inline std::function<void()> swap_;
};

int FilesUnder(const QString& folder)
{
    int count = 0;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++count;
    return count;
}

// A folder holding count files of a victim's.
void FillVictim(const QString& folder, int count)
{
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(WriteWholeFile(QStringLiteral("%1/file%2.wav").arg(folder).arg(i), "the victim's"));
}

QString Dead()
{
    return QString::number(EndedProcessId());
}

}

TEST(LeftoverSweepTest, AnEntrySwappedForALinkAfterTheListingIsNeverFollowed)
{
    struct Case {
        const char* name;
        SweepPlace place;
        QString entry;      // the leftover planted, relative to the folder
        QString swapped;    // what is swapped for a link to the victim
        QString listedEnd;  // the listing after which it is swapped
    };
    const QString dead = Dead();
    const QString work = "tunemill-burn.tm" + dead + "-abc123";
    const Case cases[] = {
        {"a folder inside a dead work folder", SweepPlace::HoldsOurFolders, work + "/real/x.bin", work + "/real", work},
        {"the dead work folder itself", SweepPlace::HoldsOurFolders, work + "/x.bin", work, "/sweep"},
        {"a dead copy beside files", SweepPlace::BesideFiles, ".d.wav.tm" + dead + "-abc123", ".d.wav.tm" + dead + "-abc123", "/sweep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root, victim;
        const QString folder = root.filePath("sweep");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_TRUE(WriteWholeFile(folder + "/" + c.entry, "ours"));
        FillVictim(victim.path(), 20);
        const QString swapped = folder + "/" + c.swapped;
        SwapAfterListing swap(c.listedEnd, [&] {
            ASSERT_TRUE(QFile::rename(swapped, swapped + ".moved"));
            ASSERT_TRUE(QFile::link(victim.path() + (c.place == SweepPlace::BesideFiles ? "/file0.wav" : ""), swapped));
        });
        RemoveDeadTemporaries(folder, c.place);
        EXPECT_TRUE(swap.swapped());
        EXPECT_EQ(FilesUnder(victim.path()), 20);
        // What stood there before the swap was never listed: it stays.
        EXPECT_TRUE(QFileInfo::exists(swapped + ".moved"));
    }
}

TEST(LeftoverSweepTest, AUsersFolderAndFileWithAMarkedNameStay)
{
    QTemporaryDir folder;
    const QString dead = Dead();
    // Photos in a folder that happens to carry the mark, notes likewise: a
    // user's, beside files and in a folder of ours alike.
    for (const SweepPlace place : {SweepPlace::BesideFiles, SweepPlace::HoldsOurFolders}) {
        const QString photos = folder.filePath("album.tm" + dead + "-photos");
        WriteWholeFile(photos + "/1.jpg", "a photo");
        WriteWholeFile(folder.filePath("notes.tm" + dead + "-backup"), "notes");
        WriteWholeFile(folder.filePath(".notes.tm" + dead + "-backup/kept.txt"), "a hidden folder");
        RemoveDeadTemporaries(folder.path(), place);
        EXPECT_EQ(ReadWholeFile(folder.filePath("notes.tm" + dead + "-backup")), "notes");
        EXPECT_EQ(ReadWholeFile(folder.filePath(".notes.tm" + dead + "-backup/kept.txt")), "a hidden folder");
        if (place == SweepPlace::BesideFiles)
            EXPECT_EQ(ReadWholeFile(photos + "/1.jpg"), "a photo");
    }
    // Folders go only from a folder no other user can write.
    QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFile::Permissions(0x7777)));
    WriteWholeFile(shared.filePath("tunemill-burn.tm" + dead + "-abc123/layout.bin"), "planted");
    EXPECT_EQ(RemoveDeadTemporaries(shared.path(), SweepPlace::HoldsOurFolders), 0);
    EXPECT_EQ(ReadWholeFile(shared.filePath("tunemill-burn.tm" + dead + "-abc123/layout.bin")), "planted");
}

TEST(LeftoverSweepTest, AnotherUsersEntriesStayAtEveryLevel)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "needs root to give entries to another user";
    constexpr uid_t kOther = 65534;
    QTemporaryDir root;
    const QString dead = Dead();
    const QString folder = root.filePath("ours");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString theirCopy = folder + "/.d.wav.tm" + dead + "-abc123";
    const QString theirFolder = folder + "/tunemill-burn.tm" + dead + "-abc123";
    const QString ourFolder = folder + "/tunemill-burn.tm" + dead + "-def456";
    WriteWholeFile(theirCopy, "theirs");
    WriteWholeFile(theirFolder + "/layout.bin", "theirs");
    WriteWholeFile(ourFolder + "/layout.bin", "ours");
    WriteWholeFile(ourFolder + "/inner/theirs.bin", "theirs");
    for (const QString& path : {theirCopy, theirFolder, theirFolder + "/layout.bin", ourFolder + "/inner/theirs.bin"})
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kOther, kOther), 0) << path.toStdString();
    // And a sticky shared folder, as the system's temporary folder is.
    const QString sticky = root.filePath("sticky");
    ASSERT_TRUE(QDir().mkpath(sticky));
    ASSERT_EQ(::chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    const QString stickyCopy = sticky + "/.d.wav.tm" + dead + "-abc123";
    WriteWholeFile(stickyCopy, "theirs");
    ASSERT_EQ(::chown(QFile::encodeName(stickyCopy).constData(), kOther, kOther), 0);

    EXPECT_EQ(RemoveDeadTemporaries(folder, SweepPlace::HoldsOurFolders), 0);
    EXPECT_EQ(RemoveDeadTemporaries(sticky, SweepPlace::HoldsOurFolders), 0);
    EXPECT_EQ(ReadWholeFile(theirCopy), "theirs");
    EXPECT_EQ(ReadWholeFile(theirFolder + "/layout.bin"), "theirs");
    EXPECT_EQ(ReadWholeFile(ourFolder + "/inner/theirs.bin"), "theirs");
    EXPECT_EQ(ReadWholeFile(stickyCopy), "theirs");
    // What was ours in our folder went; theirs inside kept the folder.
    EXPECT_FALSE(QFileInfo::exists(ourFolder + "/layout.bin"));
}

TEST(LeftoverSweepTest, ALiveOwnerWhoseIdMeansNothingHereKeepsItsTemporaries)
{
    QTemporaryDir folder;
    const QString dead = Dead();
    const QString copy = folder.filePath(".song.wav.tm" + dead + "-abc123");
    const QString work = folder.filePath("tunemill-burn.tm" + dead + "-abc123");
    WriteWholeFile(copy, "being written");
    WriteWholeFile(work + "/layout.bin", "being analysed");
    {
        LockHolder copyHolder(copy), workHolder(work);
        ASSERT_TRUE(copyHolder.holding());
        ASSERT_TRUE(workHolder.holding());
        if (!copyHolder.inOwnPidNamespace())
            std::printf("no pid namespace here: the holders are plain children\n");
        EXPECT_EQ(RemoveDeadTemporaries(folder.path(), SweepPlace::HoldsOurFolders), 0);
        EXPECT_EQ(ReadWholeFile(copy), "being written");
        EXPECT_EQ(ReadWholeFile(work + "/layout.bin"), "being analysed");
    }
    // Once they end, both go.
    EXPECT_EQ(RemoveDeadTemporaries(folder.path(), SweepPlace::HoldsOurFolders), 2);
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}
