// The program on a file system that takes no locks (an NFS home without a
// lock service), as the flock stand-in (support/preload/FlockRefused.cpp)
// makes one of a folder: it starts, saves its playlist and records, writes a
// conversion output, saves tags and burns an image recorder's disc there, and
// leaves nothing behind but the saved files.

#include "app/frmMain.h"
#include "common/records/AppGlobals.h"
#include "common/records/OptionsRecord.h"
#include "platform/audio/AudioBlock.h"
#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/cd/virtual/ImageRecorder.h"
#include "platform/files/TemporaryNames.h"
#include "platform/ui/ScriptedUi.h"
#include "platform/ui/SingleInstance.h"
#include "playlist/OpenSavePlayList.h"
#include "playlist/PlayItems.h"
#include "support/BurnFixture.h"
#include "support/StartupFiles.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr char kInnerRun[] = "TUNEMILL_NO_LOCKS_INNER";

// What the run left in folder that is no file of the user's: our copies and
// work folders, hidden or not.
QStringList TemporariesIn(const QString& folder)
{
    QStringList left;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (OwnerOfTemporary(name) != 0)
            left << name;
    return left;
}

}

// Runs in a process of its own, with the stand-in loaded (below); skipped
// in the ordinary run.
TEST(NoFileLocksTest, InnerRunWithoutLocks)
{
    if (qEnvironmentVariableIsEmpty(kInnerRun))
        GTEST_SKIP() << "runs only inside StartsAndSavesWhereFlockFails";
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    // The stand-in is in force here.
    const int probe = ::open(QFile::encodeName(home).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(errno, ENOLCK);
    ::close(probe);

    CurPlayItem = LastPlayItem = ClickedPlayItem = 0;
    SkipFirstRunLiveUpdate();
    const QString wav = HomeFile("tone.wav");
    WriteMonoWav(wav, std::vector<short>(8000, 1000));
    {
        ScriptedUi ui;
        frmMain form;
        ASSERT_TRUE(form.Form_Load()) << "the start was refused";
        ASSERT_TRUE(ui.messages().isEmpty()) << ui.messages().at(0).text.toStdString();
        // A conversion output and a tag save in the same folder.
        AudioFile2 writer;
        ASSERT_EQ(writer.CreateFile(HomeFile("out.mp3"), 0), 0) << writer.ErrorText().toStdString();
        AudioBlock block;
        block.samples.assign(44100 * 2, 1000);
        ASSERT_TRUE(writer.WriteArray(block));
        writer.CloseFile();
        ASSERT_EQ(writer.Status(), 0) << writer.ErrorText().toStdString();
        AudioInformation2 tags;
        ASSERT_TRUE(tags.LoadFromFile(wav));
        tags.SetTitle(QStringLiteral("Without locks"));
        ASSERT_TRUE(tags.SaveToFile(wav));
        form.Form_Unload();
    }
    {
        // A burn into an image recorder there (its folder under TMPDIR).
        RecorderFolder recorderFolder;
        QTemporaryDir layouts;
        ImageRecorder recorder(recorderFolder.path());
        const RecorderResult written = WriteSession(recorder, FilledImage(layouts, 'a', 150), false);
        EXPECT_EQ(written.code, 0) << written.text.toStdString();
        EXPECT_EQ(recorder.readDisc().discStatus, 1);
        EXPECT_EQ(TemporariesIn(recorderFolder.path()), QStringList());
    }
    EXPECT_TRUE(QFile::exists(DefaultPlaylistPath()));
    EXPECT_TRUE(QFile::exists(OptionsFilePath()));
    EXPECT_TRUE(QFile::exists(HomeFile("out.mp3")));
    AudioInformation2 back;
    ASSERT_TRUE(back.LoadFromFile(wav));
    EXPECT_EQ(back.Title(), QStringLiteral("Without locks"));
    EXPECT_EQ(TemporariesIn(home), QStringList());
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    EXPECT_EQ(TemporariesIn(cache), QStringList());
    EXPECT_EQ(TemporariesIn(cache + "/tunemill"), QStringList());
    // Told to the outer run: this test did run, and to its end.
    WriteWholeFile(qEnvironmentVariable(kInnerRun) + "/ran", "ran");
}

TEST(NoFileLocksTest, StartsAndSavesWhereFlockFails)
{
    QTemporaryDir root;
    const QString folder = QDir(root.path()).canonicalPath();
    QProcess inner;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_PRELOAD", TUNEMILL_FLOCK_REFUSED);
    env.insert("TUNEMILL_NO_LOCKS_UNDER", folder);
    // The inner run's program and cache folders are made under it.
    env.insert("TMPDIR", folder);
    env.insert(kInnerRun, folder);
    env.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
    inner.setProcessEnvironment(env);
    inner.setProcessChannelMode(QProcess::MergedChannels);
    inner.start(QStringLiteral("/proc/self/exe"), {"--gtest_filter=NoFileLocksTest.InnerRunWithoutLocks"});
    ASSERT_TRUE(inner.waitForFinished(240000));
    const QByteArray output = inner.readAll();
    EXPECT_EQ(inner.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(QFile::exists(folder + "/ran")) << output.toStdString();
}
