// Every save road against another user who can write the folder it saves
// into: the copy's name swapped for a link to the user's private file at the
// moment after the copy is made, a shared lock taken on each new copy, a
// link planted in a sticky folder. The user's other files never change, and
// every save ends: with our bytes under the target's name, or with a clear
// refusal and the target as it was.

#include "ToneFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/audio/PendingOutput.h"
#include "platform/files/OwnedTemporaries.h"
#include "platform/files/OwnedTemporaryHook.h"
#include "platform/files/SafeReplace.h"
#include "platform/files/TemporaryNames.h"
#include "support/NewEntryLocker.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody

const QByteArray kPrivateText = "the user's private notes, 0600\n";

// The victim the swap points the copy's name at.
QString victimPath;
int swapsDone = 0;

// As a watcher of the folder would: our copy moved aside, a link to the
// victim in its place.
void SwapCopyForLink(const QString& copy)
{
    const QByteArray name = QFile::encodeName(copy);
    const QByteArray aside = QFile::encodeName(QFileInfo(copy).absolutePath() + "/moved-aside");
    if (::rename(name.constData(), aside.constData()) == 0
        && ::symlink(QFile::encodeName(victimPath).constData(), name.constData()) == 0)
        ++swapsDone;
}

struct HookOn {
    explicit HookOn(CopyMadeHook hook) { SetCopyMadeHook(hook); }
    ~HookOn() { SetCopyMadeHook(nullptr); }
};

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;
}

// An output written as the recorder and the converter write one: true when
// the writer reported it whole.
bool WriteOutput(const QString& path)
{
    AudioFile2 writer;
    if (writer.CreateFile(path, 0) != 0)
        return false;
    const bool written = WriteBlocks(writer, ToneBlocks(1000, 0.3, 44100, 2));
    writer.CloseFile();
    return written && writer.Status() == 0;
}

// A rip's track: held, tagged through its descriptor, then published.
bool RipTrack(const QString& path, QString* why)
{
    AudioFile2 writer;
    writer.SetHoldOutput(true);
    if (writer.CreateFile(path, 0) != 0 || !WriteBlocks(writer, ToneBlocks(1000, 0.3, 44100, 2)))
        return false;
    writer.CloseFile();
    PendingOutput held = writer.TakeHeldOutput();
    AudioInformation2 tags;
    tags.SetTitle(QStringLiteral("Track 1"));
    return !held.isEmpty() && tags.SaveIntoNewOutput(held.descriptor(), path).saved() && held.publish(why);
}

bool SaveTag(const QString& path)
{
    AudioInformation2 tags;
    if (!tags.LoadFromFile(path))
        return false;
    tags.SetTitle(QStringLiteral("Retitled"));
    return tags.SaveToFile(path);
}

struct Road {
    const char* what;
    const char* file;
    bool targetExistsFirst;  // the road replaces a file made beforehand
    std::function<bool(const QString& path)> save;
};

std::vector<Road> Roads()
{
    return {
        {"a recording", "take.wav", false, WriteOutput},
        {"a conversion to MP3", "song.mp3", false, WriteOutput},
        {"a conversion to WMA", "song.wma", false, WriteOutput},
        {"a conversion over an older output", "again.mp3", true, WriteOutput},
        {"a rip", "track01.ogg", false, [](const QString& path) { return RipTrack(path, nullptr); }},
        {"a tag save", "tagged.mp3", true, SaveTag},
        {"a record save", "Options.dat", true, [](const QString& path) { return ReplaceFileSafely(path, "a record"); }},
    };
}

// Runs body in a child process as the other user; its exit code.
int AsOtherUser(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            _exit(99);
        _exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}

TEST(CopySwapTest, ACopySwappedForALinkWritesNothingIntoTheLinkedFileOnAnyRoad)
{
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.what);
        QTemporaryDir shared, mine;
        victimPath = mine.filePath("diary.txt");
        ASSERT_TRUE(WriteWholeFile(victimPath, kPrivateText));
        ASSERT_TRUE(QFile::setPermissions(victimPath, QFile::ReadOwner | QFile::WriteOwner));
        const mode_t victimMode = ModeOf(victimPath);
        const QString target = shared.filePath(road.file);
        QByteArray before;
        if (road.targetExistsFirst) {
            ASSERT_TRUE(std::string(road.file) == "Options.dat" ? WriteWholeFile(target, "the old record")
                                                                 : WriteOutput(target));
            before = ReadWholeFile(target);
        }

        swapsDone = 0;
        bool saved = false;
        {
            HookOn swap(SwapCopyForLink);
            saved = road.save(target);
        }
        ASSERT_GE(swapsDone, 1);
        // The save may not claim what it could not place.
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadWholeFile(victimPath), kPrivateText);
        EXPECT_EQ(ModeOf(victimPath), victimMode);
        if (road.targetExistsFirst) {
            EXPECT_TRUE(S_ISREG(ModeOf(target)));
            EXPECT_EQ(ReadWholeFile(target), before);
        } else {
            EXPECT_FALSE(QFileInfo::exists(target)) << "a link or a file took the target's name";
        }
    }
}

TEST(CopySwapTest, ASwappedCopyIsRefusedInWordsThatSayWhat)
{
    QTemporaryDir shared, mine;
    victimPath = mine.filePath("diary.txt");
    ASSERT_TRUE(WriteWholeFile(victimPath, kPrivateText));
    const QString target = shared.filePath("take.wav");
    AudioFile2 writer;
    {
        HookOn swap(SwapCopyForLink);
        ASSERT_EQ(writer.CreateFile(target, 0), 0);
    }
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 0.3, 44100, 2)));
    writer.CloseFile();
    EXPECT_LT(writer.Status(), 0);
    EXPECT_EQ(writer.ErrorText(), CopyTakenAwayText(QFileInfo(target).absoluteFilePath()));

    QString why;
    {
        HookOn swap(SwapCopyForLink);
        EXPECT_FALSE(RipTrack(shared.filePath("track02.ogg"), &why));
    }
    EXPECT_EQ(why, CopyTakenAwayText(QFileInfo(shared.filePath("track02.ogg")).absoluteFilePath()));
    EXPECT_EQ(ReadWholeFile(victimPath), kPrivateText);
}

TEST(CopySwapTest, WithoutASwapEveryRoadPublishesItsOwnBytesWithTheUsualModes)
{
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.what);
        QTemporaryDir shared;
        const QString target = shared.filePath(road.file);
        if (road.targetExistsFirst) {
            ASSERT_TRUE(std::string(road.file) == "Options.dat" ? WriteWholeFile(target, "the old record")
                                                                 : WriteOutput(target));
            ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        }
        EXPECT_TRUE(road.save(target));
        const mode_t mode = ModeOf(target) & 0777;
        if (road.targetExistsFirst)
            EXPECT_EQ(mode, 0640u) << "the replaced file's own mode";
        else
            EXPECT_EQ(mode, 0644u);
        EXPECT_EQ(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden), QStringList{road.file});
    }
}

TEST(CopySwapTest, AnotherUsersLocksOnNewCopiesHoldNoSaveUp)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the watcher as another user";
    QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFile::Permissions(0x7777)));
    NewEntryLocker watcher(shared.path(), kOtherUser);
    ASSERT_TRUE(watcher.watching());
    // Each save ends (a wait for the lock would hang here until the test's
    // time runs out) and, since no other user can open a copy, succeeds.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(ReplaceFileSafely(shared.filePath("Default.kvp"), QByteArray::number(round)));
        EXPECT_TRUE(WriteOutput(shared.filePath("take.wav")));
    }
    EXPECT_EQ(ReadWholeFile(shared.filePath("Default.kvp")), "9");
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Default.kvp", "take.wav"}));
}

TEST(CopySwapTest, AProcessThatCanOpenEveryCopyAndLocksItStillLetsEverySaveEnd)
{
    // The same user's process (or root) can open a fresh copy before it is
    // locked: such a copy is dropped and another name taken, never waited for.
    QTemporaryDir shared;
    NewEntryLocker watcher(shared.path());
    ASSERT_TRUE(watcher.watching());
    for (int round = 0; round < 10; ++round) {
        ReplaceFileSafely(shared.filePath("Default.kvp"), QByteArray::number(round));
        WriteOutput(shared.filePath("take.wav"));
    }
    for (const QString& name : QDir(shared.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(IsTemporaryCopyName(name)) << name.toStdString() << " was left behind";
}

TEST(CopySwapTest, ALinkAnotherUserPlantedInAStickyFolderIsReplacedNotFollowed)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to plant the link as another user";
    QTemporaryDir sticky, mine;
    ASSERT_EQ(::chmod(QFile::encodeName(sticky.path()).constData(), 01777), 0);
    const QString diary = mine.filePath("diary.txt");
    ASSERT_TRUE(WriteWholeFile(diary, kPrivateText));
    const QString playlist = sticky.filePath("party.m3u");
    ASSERT_EQ(AsOtherUser([&] {
                  return ::symlink(QFile::encodeName(diary).constData(), QFile::encodeName(playlist).constData());
              }),
              0);
    // Replaced (the program runs as root here, who may replace the link) or
    // refused: either way the file the link names is untouched.
    const bool saved = ReplaceFileSafely(playlist, "#EXTM3U\n");
    EXPECT_EQ(ReadWholeFile(diary), kPrivateText);
    if (saved) {
        EXPECT_TRUE(S_ISREG(ModeOf(playlist)));
        EXPECT_EQ(ReadWholeFile(playlist), "#EXTM3U\n");
    }
    // The user's own link there is followed, as before.
    const QString own = sticky.filePath("mine.m3u");
    ASSERT_TRUE(QFile::link(diary, own));
    ASSERT_TRUE(ReplaceFileSafely(own, "#EXTM3U\nmine\n"));
    EXPECT_EQ(ReadWholeFile(diary), "#EXTM3U\nmine\n");
    EXPECT_TRUE(S_ISLNK(ModeOf(own)));
}

TEST(CopySwapTest, ALinkInAFolderOthersCanWriteIsReplacedEvenWhenItIsTheUsersOwn)
{
    // No sticky bit: another user could have swapped it since it was made.
    QTemporaryDir open, mine;
    ASSERT_EQ(::chmod(QFile::encodeName(open.path()).constData(), 0777), 0);
    const QString diary = mine.filePath("diary.txt");
    ASSERT_TRUE(WriteWholeFile(diary, kPrivateText));
    const QString playlist = open.filePath("party.m3u");
    ASSERT_TRUE(QFile::link(diary, playlist));
    ASSERT_TRUE(ReplaceFileSafely(playlist, "#EXTM3U\n"));
    EXPECT_EQ(ReadWholeFile(diary), kPrivateText);
    EXPECT_TRUE(S_ISREG(ModeOf(playlist)));
}
