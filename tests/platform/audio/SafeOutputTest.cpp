// The writer never leaves a half-written file that looks whole, and never
// destroys a file it replaces before the new one is complete.

#include "ToneFixtures.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/AudioInformation2.h"
#include "platform/audio/PendingOutput.h"
#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Hidden files are listed too, so a leftover dot-named temporary shows up in every comparison.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// The size of the hidden temporary file an open output is written to.
qint64 TemporarySize(const QString& folder)
{
    // Returns the size of the first dot-named file, or -1 if there is none. The callers have
    // exactly one output open in the folder when they call it.
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden))
        if (f.fileName().startsWith('.'))
            return f.size();
    return -1;
}

}

TEST(SafeOutputTest, NothingAppearsUnderTheTargetNameBeforeClose)
{
    // HomeFile places its files in this folder, so FilesIn(home) sees everything the writer
    // created.
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QString path = HomeFile("rec.mp3");
    AudioFile2 writer;
    ASSERT_EQ(writer.CreateFile(path, 0), 0);
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 0.5, 44100, 2)));
    // While writing, the data goes to a hidden temporary, so the target name appears only at
    // CloseFile. Afterwards, no temporary is left beside it.
    EXPECT_FALSE(QFile::exists(path));
    writer.CloseFile();
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(FilesIn(home), QStringList{"rec.mp3"});
}

TEST(SafeOutputTest, AbortLeavesAnExistingTargetAsItWas)
{
    const QString path = HomeFile("keep.wav");
    ASSERT_TRUE(WriteWholeFile(path, "the old file"));
    AudioFile2 writer;
    ASSERT_EQ(writer.CreateFile(path, 0), 0);
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 0.5, 44100, 2)));
    // Aborting drops the temporary and leaves the older file unchanged byte for byte.
    writer.AbortFile();
    EXPECT_EQ(ReadWholeFile(path), QByteArray("the old file"));
    EXPECT_EQ(FilesIn(qEnvironmentVariable("TUNEMILL_HOME")), QStringList{"keep.wav"});
}

TEST(SafeOutputTest, OutputNamedLikeTheInputReplacesItOnlyAfterTheCopy)
{
    const QString path = HomeFile("song.mp3");
    {
        AudioFile2 maker;
        ASSERT_EQ(maker.CreateFile(path, 0), 0);
        ASSERT_TRUE(WriteBlocks(maker, ToneBlocks(1000, 2.0, 44100, 2)));
        maker.CloseFile();
    }
    AudioFile2 reader;
    AudioFile2 writer;
    ASSERT_EQ(reader.OpenFile(path, 0, 1), 0);
    ASSERT_EQ(writer.SetFormatMP3(22050, 64, 1), 0);
    // The writer targets the very path the reader has open. Since the output goes to a temporary,
    // the reader keeps reading the old content until CloseFile replaces it.
    ASSERT_EQ(writer.CreateFile(path, 0), 0);
    // The writer converts from the reader's format to the 22,050 Hz mono set above. The result
    // must keep about 2 s (44,100 frames, give or take 6 %) and the 1 kHz tone.
    writer.SetInputFormat(reader.PCMSampleRate(), reader.PCMChannels());
    // ReadArray(44100) hands out blocks until an empty one marks the end.
    for (AudioBlock b = reader.ReadArray(44100); !b.empty(); b = reader.ReadArray(44100))
        ASSERT_TRUE(writer.WriteArray(b));
    writer.CloseFile();
    reader.CloseFile();
    const DecodedAudio back = ReadAll(path);
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_NEAR(back.frames(), 2 * 22050, 0.06 * 22050);
    EXPECT_NEAR(DominantFrequency(back), 1000, 10);
}

TEST(SafeOutputTest, ReleasingAnOpenOutputFinalisesIt)
{
    const QString path = HomeFile("shutdown.wav");
    {
        AudioFile2 writer;
        writer.SetInitMode(2);
        ASSERT_EQ(writer.SetFormatPCM(22050, 1, 16), 0);
        // The writer leaves scope without CloseFile; its destructor must finish the file so that
        // all 22,050 frames read back.
        ASSERT_EQ(writer.CreateFile(path, 0), 0);
        // No SetInputFormat: blocks are taken in the created file's format.
        AudioBlock block = ToneBlocks(1000, 1.0, 22050, 1, 22050)[0];
        // A zero rate and zero channels make the writer take the block in the created file's
        // format, here 22,050 Hz mono.
        block.sampleRate = 0;
        block.channels = 0;
        ASSERT_TRUE(writer.WriteArray(block));
    }
    const DecodedAudio back = ReadAll(path);
    EXPECT_EQ(back.frames(), 22050);
    EXPECT_NEAR(DominantFrequency(back), 1000, 5);
}

TEST(SafeOutputTest, FullDiskFailsTheBlockKeepsTheFileOpenAndAbortLeavesNothing)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    // ADPCM: a block codec, whose refused block writes come to light only
    // as the file's error.
    // Every writer names the cause in the system's own words, no library's.
    for (const char* name : {"full.wav", "full.mp3", "full.mp2", "full.ogg", "full.wma", "full.g726", "full.vox",
                             "full.raw", "full_adpcm.wav"}) {
        AudioFile2 writer;
        // Only the ADPCM case sets a format; the others rely on what CreateFile picks for the
        // name.
        if (QString(name).contains("adpcm"))
            ASSERT_EQ(writer.SetFormatADPCM(44100, 2), 0);
        ASSERT_EQ(writer.CreateFile(HomeFile(name), 0), 0) << name;
        const std::vector<AudioBlock> tone = ToneBlocks(1000, 3.0, 44100, 2, 44100);
        // One block goes in before the limit, so the temporary already has content when the cap
        // takes effect.
        ASSERT_TRUE(writer.WriteArray(tone[0])) << name;
        {
            // The size cap of 8 KiB lasts for this scope only, so a later write fails as it would
            // on a full disk, with the system's own message.
            FileSizeLimit limit(8 * 1024);
            int failedStatus = 0;
            QString cause;
            for (const AudioBlock& b : tone)
                if (!writer.WriteArray(b) && failedStatus == 0) {
                    failedStatus = writer.Status();
                    cause = writer.ErrorText();
                }
            EXPECT_LT(failedStatus, 0) << name;
            EXPECT_EQ(cause, "File too large") << name;
            // A refused block leaves the writer open, so the caller still chooses between abort
            // and close.
            EXPECT_TRUE(writer.IsWriting()) << name;
        }
        writer.AbortFile();
        // After the abort, not even the temporary remains in the folder.
        EXPECT_TRUE(FilesIn(home).isEmpty()) << name;
    }
}

TEST(SafeOutputTest, FullDiskMidwayKeepsWhatCameBeforeTheFailureAndSaysWhy)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    // Each name first gets a complete 5 s older file, which the cut output must replace.
    for (const char* name : {"cut.wav", "cut.mp3"}) {
        SCOPED_TRACE(name);
        const QString path = HomeFile(name);
        {
            AudioFile2 old;
            ASSERT_EQ(old.CreateFile(path, 0), 0);
            ASSERT_TRUE(WriteBlocks(old, ToneBlocks(440, 5.0, 44100, 2)));
            old.CloseFile();
            ASSERT_EQ(old.Status(), 0);
        }
        AudioFile2 writer;
        ASSERT_EQ(writer.CreateFile(path, 0), 0);
        const std::vector<AudioBlock> tone = ToneBlocks(1000, 4.0, 44100, 2, 44100);
        ASSERT_TRUE(writer.WriteArray(tone[0]));
        bool refused = false;
        {
            // Room for about one more second; the disk stays full through the close.
            FileSizeLimit limit{rlim_t(TemporarySize(home) * 2)};
            // The loop starts at 1 because block 0 went in before the limit. Once a block is
            // refused, every later block must be refused too.
            for (size_t i = 1; i < tone.size(); ++i) {
                const bool taken = writer.WriteArray(tone[i]);
                EXPECT_FALSE(refused && taken) << "a block after the failure went in";
                refused = refused || !taken;
            }
            // The close runs while the limit still holds, so finishing the file must cope with the
            // full disk.
            writer.CloseFile();
        }
        ASSERT_TRUE(refused);
        // StatusCut means the file was closed and kept but holds only what came before the
        // failure.
        EXPECT_EQ(writer.Status(), AudioFile2::StatusCut);
        EXPECT_TRUE(writer.ErrorText().contains("too large", Qt::CaseInsensitive)) << writer.ErrorText().toStdString();
        EXPECT_EQ(FilesIn(home), QStringList{name});

        const DecodedAudio back = ReadAll(path);
        ASSERT_TRUE(back.opened);
        // At least the block before the limit (less what an MP3 encoder still held).
        EXPECT_GE(back.frames(), 44100 * 9 / 10);
        // The limit leaves room for roughly two of the four seconds, so a length near four would
        // mean blocks after the failure were kept.
        EXPECT_LT(back.frames(), 3 * 44100);
        EXPECT_NEAR(DominantFrequency(back), 1000, 10);
        AudioFile2 probe;
        ASSERT_EQ(probe.OpenFile(path), 0);
        // The length the file reports must agree with the decoded frames within two MP3 frames of
        // 1,152, so the file's recorded length follows the cut.
        EXPECT_NEAR(probe.Length(), back.frames(), 2 * 1152);
        // Removed so that the next name starts from an empty folder.
        QFile::remove(path);
    }
}

TEST(SafeOutputTest, FullDiskAtCloseReportsFailureAndLeavesNoFile)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    ASSERT_TRUE(WriteWholeFile(HomeFile("late.ogg"), "the old file"));
    AudioFile2 writer;
    ASSERT_EQ(writer.CreateFile(HomeFile("late.ogg"), 0), 0);
    ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 1.0, 44100, 2)));
    // The encoder still holds the last pages; the disk is full from here.
    const qint64 written = TemporarySize(home);
    ASSERT_GT(written, 0);
    {
        // The limit equals what is already on disk, so nothing flushed at close can be written.
        FileSizeLimit limit{rlim_t(written)};
        writer.CloseFile();
    }
    // The failed close leaves the old late.ogg in place and no temporary behind.
    EXPECT_LT(writer.Status(), 0);
    EXPECT_EQ(FilesIn(home), QStringList{"late.ogg"});
    EXPECT_EQ(ReadWholeFile(HomeFile("late.ogg")), QByteArray("the old file"));
}

TEST(SafeOutputTest, CreateInAMissingFolderFails)
{
    AudioFile2 writer;
    // Creating in a missing folder fails at once with a message, and the writer then refuses
    // blocks.
    EXPECT_LT(writer.CreateFile(HomeFile("no/such/folder/x.wav"), 0), 0);
    EXPECT_FALSE(writer.ErrorText().isEmpty());
    EXPECT_FALSE(writer.WriteArray(ToneBlocks(1000, 0.1, 44100, 2)[0]));
}

TEST(SafeOutputTest, AHeldOutputReplacesItsTargetOnlyWhenPublished)
{
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    const QString kept = HomeFile("kept.wav");
    const QString dropped = HomeFile("dropped.wav");
    for (const QString& path : {kept, dropped})
        ASSERT_TRUE(WriteWholeFile(path, "the old file"));
    // After publish, the new file must carry the same owner-only read/write permissions the old
    // one had.
    QFile::setPermissions(kept, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    AudioFile2 writer;
    // With hold on, CloseFile completes the temporary without renaming it. TakeHeldOutput hands
    // the temporary over once; a second take returns an empty output.
    writer.SetHoldOutput(true);
    PendingOutput held[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(writer.CreateFile(i == 0 ? kept : dropped, 0), 0);
        ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 0.2, 44100, 2)));
        writer.CloseFile();
        EXPECT_EQ(writer.Status(), 0);
        held[i] = writer.TakeHeldOutput();
        ASSERT_FALSE(held[i].isEmpty());
        EXPECT_TRUE(writer.TakeHeldOutput().isEmpty());
    }
    // Complete, but nothing under the targets' names has changed yet.
    EXPECT_EQ(ReadWholeFile(kept), QByteArray("the old file"));
    EXPECT_EQ(ReadWholeFile(dropped), QByteArray("the old file"));

    // publish puts the temporary in the target's place. discard removes the temporary and leaves
    // its target untouched.
    EXPECT_TRUE(held[0].publish());
    held[1].discard();
    EXPECT_TRUE(ReadWholeFile(kept).startsWith("RIFF"));
    EXPECT_EQ(QFile::permissions(kept), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(ReadWholeFile(dropped), QByteArray("the old file"));
    EXPECT_EQ(FilesIn(home), QStringList({"dropped.wav", "kept.wav"}));

    // One whose folder went cannot be put in place, and says why.
    ASSERT_EQ(writer.CreateFile(HomeFile("gone/x.wav"), 0), -1);
    QDir().mkpath(HomeFile("gone"));
    ASSERT_EQ(writer.CreateFile(HomeFile("gone/x.wav"), 0), 0);
    writer.CloseFile();
    PendingOutput orphan = writer.TakeHeldOutput();
    // After the folder is moved away, the held output's target folder no longer exists, so publish
    // must fail and give a reason.
    QFile::rename(HomeFile("gone"), HomeFile("moved"));
    QString why;
    EXPECT_FALSE(orphan.publish(&why));
    EXPECT_TRUE(why.startsWith("Cannot replace ")) << why.toStdString();
}

TEST(SafeOutputTest, AWriterBesideAnotherCreatesInTheFormatTheOtherWould)
{
    // Settings for three families are set one after another. The copy must match the original for
    // every name, including the last family set, which also serves names of no known family.
    AudioFile2 window;
    window.SetFormatMP3(32000, 96, 1);
    window.SetFormatOggVorbis(44100, 2, 128, 0, 0, 300);
    window.SetFormatADPCM(22050, 1);
    AudioFile2 beside;
    beside.CopyOutputSettings(window);
    for (const char* name : {"a.mp3", "a.ogg", "a.wav", "a.mp2", "a.wma", "a.vox", "a.raw", "a.g726", "a.xyz"}) {
        SCOPED_TRACE(name);
        // Every name, even one with an unknown extension, must yield a format.
        ASSERT_TRUE(window.OutputFormatFor(name).has_value());
        EXPECT_TRUE(window.OutputFormatFor(name) == beside.OutputFormatFor(name));
    }
    // The family set last names the format of a name of no family.
    EXPECT_TRUE(beside.OutputFormatFor("a.xyz") == beside.OutputFormatFor("a.wav"));
    // A refused setting: no format, as CreateFile would refuse.
    window.SetFormatMP2(8000, 192, 3);
    // Once this MP2 setting is refused, OutputFormatFor gives no format, and CreateFile fails in
    // the same way.
    EXPECT_FALSE(window.OutputFormatFor("a.mp2").has_value());
    EXPECT_LT(window.CreateFile(HomeFile("a.mp2"), 0), 0);
}

TEST(SafeOutputTest, AHeldOutputIsTaggedInItsTemporaryAndNamedByOneRename)
{
    // An older file of each name, so that the rename replaces something.
    const QString home = qEnvironmentVariable("TUNEMILL_HOME");
    for (const char* name : {"held.wav", "held.mp3", "held.ogg", "held.wma"}) {
        const QString path = HomeFile(name);
        ASSERT_TRUE(WriteWholeFile(path, "the old file"));
        AudioFile2 writer;
        writer.SetHoldOutput(true);
        ASSERT_EQ(writer.CreateFile(path, 0), 0) << name;
        ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 0.5, 44100, 2)));
        writer.CloseFile();
        PendingOutput held = writer.TakeHeldOutput();
        ASSERT_FALSE(held.isEmpty()) << name;
        EXPECT_EQ(ReadWholeFile(path), QByteArray("the old file")) << name;
        // The temporary is dot-named, so it stays hidden until publish.
        EXPECT_TRUE(QFileInfo(held.temporary()).fileName().startsWith('.')) << name;

        AudioInformation2 tags;
        tags.SetTitle(QStringLiteral("Held"));
        tags.SetTrack(7);
        // Tags go into the held temporary through its descriptor; the target keeps its old content
        // until publish.
        EXPECT_TRUE(tags.SaveIntoNewOutput(held.descriptor(), path).saved()) << name;
        EXPECT_EQ(ReadWholeFile(path), QByteArray("the old file")) << name;
        ASSERT_TRUE(held.publish()) << name;
        // After publish, no dot-named temporary may remain in the folder.
        for (const QString& file : FilesIn(home))
            EXPECT_FALSE(file.startsWith('.')) << file.toStdString() << " stayed behind";

        AudioInformation2 read;
        ASSERT_TRUE(read.LoadFromFile(path)) << name;
        EXPECT_EQ(read.Title(), "Held") << name;
        EXPECT_EQ(read.Track(), 7) << name;
    }
}

// TagLib reports a tag save that the disk cuts short as done; the save into
// a held output tells it apart, so that the output is never published.
TEST(SafeOutputTest, AHeldOutputWithoutRoomForItsTagsIsCutAndSaysWhy)
{
    for (const char* name : {"full.wav", "full.mp3", "full.ogg", "full.wma"}) {
        SCOPED_TRACE(name);
        AudioFile2 writer;
        writer.SetHoldOutput(true);
        ASSERT_EQ(writer.CreateFile(HomeFile(name), 0), 0);
        ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 0.5, 44100, 2)));
        writer.CloseFile();
        PendingOutput held = writer.TakeHeldOutput();
        ASSERT_FALSE(held.isEmpty());
        AudioInformation2 tags;
        // A title of 2,000 characters needs more room than the limit leaves, so the tag write must
        // run out of space.
        tags.SetTitle(QString(2000, 'T'));
        TagSaveResult result;
        {
            // The disk is full from the audio's end on.
            FileSizeLimit limit{rlim_t(QFileInfo(held.temporary()).size())};
            // The limit equals the temporary's size before tagging, so any growth fails.
            result = tags.SaveIntoNewOutput(held.descriptor(), HomeFile(name));
        }
        // fileCut must report the short write, together with the system's own cause.
        EXPECT_TRUE(result.fileCut());
        EXPECT_EQ(result.cause, "File too large");
    }
}

TEST(SafeOutputTest, AHeldOutputDroppedOrDiscardedLeavesTheTargetAsItWas)
{
    const QString path = HomeFile("dropped.wav");
    ASSERT_TRUE(WriteWholeFile(path, "the old file"));
    AudioFile2 writer;
    writer.SetHoldOutput(true);
    // Three ways to end a held output without publishing it. Round 0 drops the taken output, round
    // 1 aborts while holding, and in round 2 the next CreateFile discards the output still held.
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(writer.CreateFile(path, 0), 0);
        ASSERT_TRUE(WriteBlocks(writer, ToneBlocks(1000, 0.2, 44100, 2)));
        writer.CloseFile();
        if (round == 0)
            writer.TakeHeldOutput();  // dropped unpublished
        else if (round == 1)
            writer.AbortFile();       // discarded while held
        // round 2: held, and the next create discards it
    }
    // A final create and abort; afterwards no temporary from any round remains, and the old file
    // is unchanged.
    ASSERT_EQ(writer.CreateFile(path, 0), 0);
    writer.AbortFile();
    EXPECT_EQ(ReadWholeFile(path), QByteArray("the old file"));
    EXPECT_EQ(FilesIn(qEnvironmentVariable("TUNEMILL_HOME")), QStringList{"dropped.wav"});
}
