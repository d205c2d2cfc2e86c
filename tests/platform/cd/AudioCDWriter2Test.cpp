/*
 * Drives AudioCDWriter2 against a folder-based image recorder: each test scans the recorder, adds
 * WAV or MP3 tracks, starts a write or an erase, and waits for the end through a WriterLog that
 * records the writer's events as text lines and progress tuples. Results are checked from the
 * disc.bin image, the disc.cue sheet, the disc.state settings and a rip of the cue sheet. The
 * recorder's medium, status, pacing and injected failures come from INI text given to
 * RecorderFolder::setIni. scan must run before a write, since it points the writer at the recorder
 * and the temporary folder.
 */
#include "platform/cd/AudioCDWriter2.h"
#include "platform/cd/virtual/DiscCommit.h"
#include "platform/cd/write/CdWriterErrors.h"

#include "platform/audio/AudioFile2.h"
#include "support/BurnFixture.h"
#include "support/Leftovers.h"
#include "support/TestFiles.h"
#include "support/ToneSignals.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTemporaryDir>

namespace {

// Ten seconds at 44100 Hz; at 588 stereo 16-bit frames per 2352-byte sector this is exactly 750
// sectors.
constexpr int64_t TenSecondFrames = 441000;
// One CD audio sector holds 2352 bytes of PCM.
constexpr int SectorBytes = 2352;

QByteArray Silence(int64_t sectors)
{
    return QByteArray(qsizetype(sectors * SectorBytes), '\0');
}

QByteArray Padded(const QByteArray& pcm)
{
    // Rounds the PCM up to whole sectors with at least 300 of them; TenSecondFrames + 100 frames
    // are 1764400 bytes, which need 751 sectors and so 1952 bytes of zeros.
    const int64_t sectors = std::max<int64_t>((pcm.size() + SectorBytes - 1) / SectorBytes, 300);
    return pcm + QByteArray(qsizetype(sectors * SectorBytes - pcm.size()), '\0');
}

// Member order matters: writer is built before log, which binds to it, and log is destroyed first.
struct WriterTest : ::testing::Test {
    RecorderFolder recorder;
    QTemporaryDir tracks;
    QTemporaryDir temp;
    AudioCDWriter2 writer;
    WriterLog log{writer};

    void scan(const QStringList& extra = {})
    {
        // The extra entries let a test add more recorder folders after the fixture's own one.
        UseBurnDirs(QStringList{recorder.path()} + extra);
        writer.SetTempFolder(temp.path());
        ASSERT_EQ(writer.ScanBuses(), 0) << writer.ErrorText().toStdString();
        // Lines raised by the scan are dropped so each test sees only the events of its own
        // actions.
        log.lines.clear();
    }
    QString track(const QString& name) const { return tracks.filePath(name); }
    void addTracks(const QStringList& names)
    {
        // The track list is cleared first, so each call sets the whole layout.
        writer.ClearTracks();
        for (const QString& name : names)
            writer.AddTrack(track(name));
    }
    bool write()
    {
        log.lines.clear();
        log.progress.clear();
        // A nonzero StartWrite returns false at once without waiting; otherwise the result is
        // whatever waitForEnd reports.
        if (writer.StartWrite() != 0)
            return false;
        return log.waitForEnd();
    }
    // Lists every entry left in the temporary folder apart from . and ..
    QStringList tempLeft() const { return QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    QSettings state() const { return QSettings(recorder.file("disc.state"), QSettings::IniFormat); }
};

TEST_F(WriterTest, SessionAtOnceWithFinalizeBurnsBothTracksAndClosesTheDisc)
{
    scan();
    const QByteArray one = WriteCounterWav(track("one.wav"), 0, TenSecondFrames);
    const QByteArray two = WriteCounterWav(track("two.wav"), 5000, TenSecondFrames + 100);  // a part sector
    addTracks({"one.wav", "two.wav"});
    writer.SetWriteMode(1);
    // 750 sectors for track one, 751 for track two's part sector and 150 more, each counted as
    // 2048 bytes.
    EXPECT_EQ(writer.EstimatedSize(), (150 + 750 + 751) * 2048);
    ASSERT_TRUE(write()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.lines.last(), "progress 3 3 100");

    EXPECT_EQ(ReadWholeFile(recorder.file("disc.bin")), Padded(one) + Padded(two));
    const QString cue = QString::fromUtf8(ReadWholeFile(recorder.file("disc.cue")));
    // Track 2 starts at 00:10:00 because track 1 fills 750 sectors, 10 s at 75 sectors a second;
    // session at once writes no INDEX 00 gap.
    EXPECT_EQ(cue, "FILE \"disc.bin\" BINARY\n"
                   "REM SESSION 01\n"
                   "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                   "  TRACK 02 AUDIO\n    INDEX 01 00:10:00\n");
    EXPECT_EQ(state().value("Disc/Status").toString(), "closed");
    EXPECT_EQ(state().value("LastWrite/Mode").toInt(), 1);
    EXPECT_TRUE(recorder.strayFiles().isEmpty());
    EXPECT_TRUE(tempLeft().isEmpty());

    // Read back as a ripper reads it: each track its sound, padded with silence.
    const RippedDisc ripped = RipBack(recorder.file("disc.cue"));
    ASSERT_TRUE(ripped.error.isEmpty()) << ripped.error.toStdString();
    ASSERT_EQ(ripped.tracks.size(), 2u);
    EXPECT_TRUE(ripped.tracks[0].audio == Padded(one));
    EXPECT_TRUE(ripped.tracks[1].audio == Padded(two));
    EXPECT_TRUE(ripped.tracks[1].gap.isEmpty());
    EXPECT_EQ(ripped.tracks[1].session, 1);

    writer.ReadDiscInfo();
    EXPECT_EQ(writer.DiscStatus(), 2);
    // Used space counts only the 1501 track sectors, not the extra 150 in the estimate.
    EXPECT_EQ(writer.UsedSpace(), (750 + 751) * 2048);
    // A closed disc takes nothing more.
    EXPECT_FALSE(write());
    EXPECT_TRUE(log.lines.value(0).startsWith(QString("error %1").arg(CdWriterError::NotWritable)));
}

// Leftovers are planted before the scan; after one burn only the entries counted as theirs may
// remain in either folder.
TEST_F(WriterTest, ABurnFirstRemovesWhatKilledBurnsLeftInTheTemporaryAndTheRecorderFolder)
{
    const Leftovers analyses = PlantLeftovers(temp.path(), "layout.bin", SweepPlace::HoldsOurFolders);
    const Leftovers staged = PlantLeftovers(recorder.path(), "disc", SweepPlace::HoldsOurFolders);
    scan();
    WriteCounterWav(track("one.wav"), 0, TenSecondFrames);
    addTracks({"one.wav"});
    ASSERT_TRUE(write()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(analyses.remaining(temp.path()), analyses.theirs);
    EXPECT_EQ(staged.remaining(recorder.path()), staged.theirs);
}

// Track at once without finalize writes 150 silent sectors before track 2, marked as INDEX 00 at
// 00:10:00 with INDEX 01 at 00:12:00, and leaves the disc open.
TEST_F(WriterTest, TrackAtOnceWithoutFinalizeLeavesGapsAndAnOpenDiscThatTakesASession)
{
    scan();
    const QByteArray one = WriteCounterWav(track("one.wav"), 0, TenSecondFrames);
    const QByteArray two = WriteCounterWav(track("two.wav"), 7, TenSecondFrames);
    addTracks({"one.wav", "two.wav"});
    writer.SetFinalize(false);
    writer.SetWriteSpeed(20);
    ASSERT_TRUE(write()) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.lines.last(), "progress 3 3 100");
    EXPECT_EQ(ReadWholeFile(recorder.file("disc.bin")), one + Silence(150) + two);
    EXPECT_EQ(QString::fromUtf8(ReadWholeFile(recorder.file("disc.cue"))),
              "FILE \"disc.bin\" BINARY\n"
              "REM SESSION 01\n"
              "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
              "  TRACK 02 AUDIO\n    INDEX 00 00:10:00\n    INDEX 01 00:12:00\n");
    EXPECT_EQ(state().value("Disc/Status").toString(), "open");
    // The requested speed of 20 is recorded in the state as 16.
    EXPECT_EQ(state().value("LastWrite/Speed").toInt(), 16);

    // The next session goes after the first, in the same FILE.
    addTracks({"one.wav"});
    ASSERT_TRUE(write());
    // The second session is appended to the same image; track 3 starts at 750 + 150 + 750 = 1650
    // sectors, which is 00:22:00.
    EXPECT_EQ(ReadWholeFile(recorder.file("disc.bin")), one + Silence(150) + two + one);
    EXPECT_TRUE(QString::fromUtf8(ReadWholeFile(recorder.file("disc.cue")))
                    .endsWith("REM SESSION 02\n  TRACK 03 AUDIO\n    INDEX 01 00:22:00\n"));

    // Read back: two sessions, each track its sound. A ripper reads the gap
    // before track 2 (INDEX 00) as the end of track 1: it must be silent.
    const RippedDisc ripped = RipBack(recorder.file("disc.cue"));
    ASSERT_TRUE(ripped.error.isEmpty()) << ripped.error.toStdString();
    ASSERT_EQ(ripped.tracks.size(), 3u);
    EXPECT_TRUE(ripped.tracks[0].audio == one + Silence(150));
    EXPECT_TRUE(ripped.tracks[1].gap.isEmpty());
    EXPECT_TRUE(ripped.tracks[1].audio == two);
    EXPECT_TRUE(ripped.tracks[2].gap.isEmpty());
    EXPECT_TRUE(ripped.tracks[2].audio == one);
    EXPECT_EQ((std::vector<int>{ripped.tracks[0].session, ripped.tracks[1].session, ripped.tracks[2].session}),
              (std::vector<int>{1, 1, 2}));
}

// An MP3 track must burn as exactly what AudioFile2 decodes from it, and a 22,050 Hz mono WAV as
// its CD-rate stereo conversion.
TEST_F(WriterTest, Mp3AndMonoTracksBurnAsTheirDecodedCdAudio)
{
    scan();
    const QString mp3 = track("tone.mp3");
    {
        AudioFile2 out;
        ASSERT_EQ(out.SetFormatMP3(44100, 128, 2), 0);
        ASSERT_EQ(out.CreateFile(mp3), 0);
        ASSERT_TRUE(out.WriteArray(MakeCounter(0, 3 * 44100)));
        out.CloseFile();
    }
    QByteArray decoded;
    {
        AudioFile2 in;
        ASSERT_EQ(in.OpenFile(mp3), 0);
        // Reads until the first empty block; each 16-bit sample adds two bytes.
        for (AudioBlock b = in.ReadArray(4096); !b.empty(); b = in.ReadArray(4096))
            decoded.append(reinterpret_cast<const char*>(b.samples.data()), qsizetype(b.samples.size() * 2));
    }
    // 22,050 Hz mono: doubled in rate and channels, so no sample equals the input.
    WriteCounterWav(track("mono.wav"), 0, 22050 * 5, 22050, 1);
    addTracks({"tone.mp3", "mono.wav"});
    writer.SetWriteMode(2);
    ASSERT_TRUE(write()) << log.lines.join('\n').toStdString();
    const QByteArray bin = ReadWholeFile(recorder.file("disc.bin"));
    // Only the first track's part of the image is compared byte for byte.
    EXPECT_EQ(bin.left(Padded(decoded).size()), Padded(decoded));
    const int64_t monoBytes = bin.size() - Padded(decoded).size();
    // 5 s at 44100 Hz stereo is 882000 bytes, exactly 375 sectors, more than the 300-sector
    // minimum, so no padding is added.
    EXPECT_EQ(monoBytes, 375 * SectorBytes);  // 5 s at CD rate
    EXPECT_EQ(state().value("Disc/Status").toString(), "closed");  // disc at once always closes
}

TEST_F(WriterTest, EventOrderOfAWriteAndAnErase)
{
    recorder.setIni("[Medium]\nType=2\n");
    scan();
    WriteCounterWav(track("one.wav"), 0, TenSecondFrames);
    WriteCounterWav(track("two.wav"), 0, TenSecondFrames);
    addTracks({"one.wav", "two.wav"});
    QSignalSpy errors(&writer, &AudioCDWriter2::ErrorEx);
    // Events are queued, so none arrive before StartWrite returns even though the writer is
    // already busy.
    ASSERT_EQ(writer.StartWrite(), 0);
    EXPECT_TRUE(log.lines.isEmpty());  // queued: nothing inside StartWrite
    EXPECT_TRUE(writer.Busy());
    ASSERT_TRUE(log.waitForEnd());
    EXPECT_EQ(errors.count(), 0);

    // Analysis, buffer, tracks, closing, then finalizing; each ordered, one 100 at the end.
    const std::vector<std::tuple<int, int, int>>& p = log.progress;
    ASSERT_GE(p.size(), 5u);
    EXPECT_EQ(std::get<0>(p.front()), 2);
    EXPECT_EQ(std::get<1>(p.front()), 0);
    // The (operation, stage) pairs never go back, the percent never falls within one stage, and
    // 100 appears only at the last entry.
    for (size_t i = 1; i < p.size(); ++i) {
        const auto [op0, stage0, pct0] = p[i - 1];
        const auto [op1, stage1, pct1] = p[i];
        EXPECT_TRUE(std::tie(op0, stage0) <= std::tie(op1, stage1)) << log.lines.join('\n').toStdString();
        if (op0 == op1 && stage0 == stage1) {
            EXPECT_LE(pct0, pct1);
        }
        EXPECT_LT(pct0, 100);
    }
    EXPECT_EQ(p.back(), std::make_tuple(3, 3, 100));
    EXPECT_FALSE(writer.Busy());
    // Two 750-sector tracks plus 150 blocks.
    EXPECT_EQ(writer.EstimatedBlocks(), 2 * 750 + 150);

    log.lines.clear();
    log.progress.clear();
    // An erase reports only operation 1 at the Erasing stage, ends once, and leaves an empty disc
    // with no image file.
    ASSERT_EQ(writer.StartErase(true), 0);
    ASSERT_TRUE(log.waitForEnd());
    // An erase reports and ends on its own stage, not on a write's.
    for (const auto& [op, stage, pct] : log.progress) {
        EXPECT_EQ(op, 1);
        EXPECT_EQ(stage, int(CdWriteStage::Erasing));
    }
    EXPECT_EQ(log.lines.last(), "progress 1 4 100");
    EXPECT_EQ(log.ends(), 1);
    writer.ReadDiscInfo();
    EXPECT_EQ(writer.DiscStatus(), 0);
    EXPECT_EQ(writer.UsedSpace(), 0);
    EXPECT_FALSE(QFile::exists(recorder.file("disc.bin")));
}

// asyncError picks whether the error must arrive after StartWrite returned 0 or inside a
// StartWrite that fails.
struct FailureCase {
    const char* name;
    QByteArray ini;
    int32_t code;
    bool asyncError;  // after StartWrite returned (else inside it)
};

TEST_F(WriterTest, FailuresLeaveNoImageAndTheDiscUnchanged)
{
    // Each row injects a failure at one stage, or a medium or recorder that cannot take the write,
    // with the error code the end line must carry.
    const FailureCase cases[] = {
        {"write fails at 50%", "[Failure]\nAt=write\nPercent=50\nCode=-117\nText=Laser trouble\n", -117, true},
        {"finalize fails", "[Failure]\nAt=finalize\nCode=-117\n", -117, true},
        {"analysis fails", "[Failure]\nAt=analysis\nCode=-130\n", -130, true},
        {"start fails", "[Failure]\nAt=start\nCode=-131\n", -131, false},
        {"over capacity", "[Medium]\nCapacity=2000\n", CdWriterError::OverCapacity, false},
        {"no disc", "[Medium]\nType=none\n", CdWriterError::NoDisc, false},
        {"a DVD", "[Medium]\nType=3\n", CdWriterError::NotWritable, false},
        {"test write, no simulation", "[Recorder]\nSimulate=false\n", CdWriterError::NoSimulation, false},
    };
    scan();
    WriteCounterWav(track("one.wav"), 0, TenSecondFrames);
    addTracks({"one.wav", "one.wav"});
    writer.SetFinalize(false);
    // An open disc is written first, so each failure can be checked against an unchanged image.
    ASSERT_TRUE(write());  // an open disc to keep
    const QList<QByteArray> before = recorder.discFiles();
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an appendable medium, with its own INI text added after.
        recorder.setIni("[Medium]\nStatus=appendable\n" + c.ini);
        // Only the row whose name starts with "test" runs as a test write.
        writer.SetTestWrite(QByteArray(c.name).startsWith("test"));
        writer.SetFinalize(false);
        log.lines.clear();
        const int started = writer.StartWrite();
        EXPECT_EQ(started != 0, !c.asyncError);
        if (!c.asyncError) {
            EXPECT_EQ(log.lines.size(), 1);  // raised inside StartWrite
        }
        // The wait's result is not checked, since a failed write also ends; the end count and the
        // error line are checked instead.
        log.waitForEnd();
        ASSERT_EQ(log.ends(), 1) << log.lines.join('\n').toStdString();
        EXPECT_TRUE(log.lines.last().startsWith(QString("error %1 ").arg(c.code))) << log.lines.last().toStdString();
        EXPECT_EQ(recorder.discFiles(), before);
        EXPECT_TRUE(recorder.strayFiles().isEmpty()) << recorder.strayFiles().join(' ').toStdString();
        EXPECT_TRUE(tempLeft().isEmpty());
        EXPECT_FALSE(writer.Busy());
    }
}

// An empty layout, a text file named .wav and a missing file are refused; the error line must name
// the bad track.
TEST_F(WriterTest, BadLayoutsAreRefusedWithTheirReason)
{
    scan();
    WriteWholeFile(track("notes.wav"), "just some text, not a RIFF file");
    WriteCounterWav(track("one.wav"), 0, 44100);
    struct Case {
        QStringList tracks;
        int32_t code;
        QString inText;
    };
    const Case cases[] = {
        {{}, CdWriterError::EmptyLayout, {}},
        {{"one.wav", "notes.wav"}, CdWriterError::BadTrack, track("notes.wav")},
        {{"one.wav", "gone.wav"}, CdWriterError::BadTrack, track("gone.wav")},
    };
    for (const Case& c : cases) {
        addTracks(c.tracks);
        // The result of write is not checked, since every case here fails; the end error line is
        // checked instead.
        write();
        ASSERT_EQ(log.ends(), 1) << log.lines.join('\n').toStdString();
        EXPECT_TRUE(log.lines.last().startsWith(QString("error %1 ").arg(c.code))) << log.lines.last().toStdString();
        EXPECT_TRUE(log.lines.last().contains(c.inText));
        EXPECT_FALSE(QFile::exists(recorder.file("disc.bin")));
        EXPECT_TRUE(recorder.strayFiles().isEmpty());
        EXPECT_TRUE(tempLeft().isEmpty());
    }
}

// A test write reports every stage up to the final 100 but leaves only the two lock files in the
// recorder folder.
TEST_F(WriterTest, TestWriteRunsEveryStageAndChangesNothing)
{
    scan();
    WriteCounterWav(track("one.wav"), 0, TenSecondFrames);
    addTracks({"one.wav"});
    writer.SetTestWrite(true);
    ASSERT_TRUE(write());
    EXPECT_EQ(log.lines.last(), "progress 3 3 100");
    EXPECT_EQ(std::get<0>(log.progress.front()), 2);
    // Nothing but the lock files that held the recorder busy and its folder.
    EXPECT_EQ(QDir(recorder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({DiscLockName(), RecorderLockName()}));
}

// A missing temporary folder fails StartWrite at once with NoTempSpace and a single error line
// naming the folder.
TEST_F(WriterTest, NoTemporarySpaceIsAnErrorBeforeAnyDecoding)
{
    scan();
    WriteCounterWav(track("one.wav"), 0, 44100);
    addTracks({"one.wav"});
    writer.SetTempFolder(temp.filePath("missing"));
    EXPECT_EQ(writer.StartWrite(), CdWriterError::NoTempSpace);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].contains("missing"));
    EXPECT_FALSE(writer.Busy());
}

TEST_F(WriterTest, AbortAndReleaseDuringAWriteWaitAndLeaveNoImage)
{
    // PaceMs=40 slows the recorder so the write can be caught while in progress.
    recorder.setIni("[Recorder]\nPaceMs=40\n");
    scan();
    WriteCounterWav(track("one.wav"), 0, TenSecondFrames);
    addTracks({"one.wav", "one.wav"});
    // The first pass aborts and the second releases the drives; the release pass scans again
    // before its write.
    for (bool release : {false, true}) {
        SCOPED_TRACE(release ? "release" : "abort");
        if (release)
            scan();
        log.lines.clear();
        ASSERT_EQ(writer.StartWrite(), 0);
        // Wait until the recorder writes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return writer.CurrentOperation() == 2 && writer.WriteStage() == 2; }, 60000));
        if (release) {
            writer.ReleaseDrives();
        } else {
            EXPECT_EQ(writer.AbortWrite(), CdWriterError::UserAbort);
            EXPECT_TRUE(log.lines.last().startsWith("error -104"));  // delivered inside AbortWrite
        }
        EXPECT_FALSE(writer.Busy());
        const int seen = log.lines.size();
        // Waits 150 ms to show that no events arrive after the abort or release.
        QTest::qWait(150);
        EXPECT_EQ(log.lines.size(), seen);  // nothing after
        QStringList disc = QDir(recorder.path()).entryList(QDir::Files).filter("disc");
        // The disc lock is the only file named disc that may remain.
        disc.removeAll(DiscLockName());
        EXPECT_TRUE(disc.isEmpty()) << disc.join(' ').toStdString();
        EXPECT_TRUE(tempLeft().isEmpty());
    }
}

// A path marked with "!" and a recorder with a damaged medium are denied and named in scan order,
// leaving one usable recorder with a top speed of 48.
TEST_F(WriterTest, ScanListsImageRecordersAndNamesTheDeniedOnes)
{
    RecorderFolder damaged("[Medium]\nStatus=melted\n");
    UseBurnDirs({"!/dev/sr7", damaged.path(), recorder.path()});
    EXPECT_EQ(writer.ScanBuses(), 0);
    EXPECT_EQ(writer.DriveCount(), 1);
    EXPECT_EQ(writer.DeniedDrives(), "/dev/sr7, " + damaged.path());
    EXPECT_EQ(writer.DriveLetter(), recorder.path());
    EXPECT_EQ(writer.MaxWriteSpeed(), 48);

    // None usable: -101 raised before ScanBuses returns, with the reasons.
    UseBurnDirs({"!/dev/sr7", damaged.path()});
    log.lines.clear();
    // With no usable recorder, ScanBuses returns NoRecorder and raises one error line giving the
    // reasons, such as the damaged Medium/Status.
    EXPECT_EQ(writer.ScanBuses(), CdWriterError::NoRecorder);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith("error -101"));
    EXPECT_TRUE(log.lines[0].contains("Medium/Status"));
    EXPECT_EQ(writer.DriveCount(), 0);
}

TEST_F(WriterTest, DiscInfoFollowsTheMediumAndItsChanges)
{
    // An empty Speeds list gives a write speed of 0, and no medium gives media state 0 and disc
    // status 3.
    recorder.setIni("[Recorder]\nBurnProof=false\nBufferSize=4194304\nSpeeds=\n[Medium]\nType=none\n");
    scan();
    EXPECT_FALSE(writer.BurnProof());
    EXPECT_EQ(writer.BufferSize(), 4194304);
    EXPECT_EQ(writer.WriteSpeed(), 0);
    writer.ReadDiscInfo();
    EXPECT_EQ(writer.MediaState(), 0);
    EXPECT_EQ(writer.DiscStatus(), 3);

    recorder.setIni("[Medium]\nType=2\nCapacity=333000\n");
    // Changing the medium's INI raises a "media" line; the test waits up to 30 s for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.lines.contains("media"); }, 30000));
    writer.ReadDiscInfo();
    EXPECT_EQ(writer.MediaState(), 1);
    EXPECT_EQ(writer.DiscType(), 2);
    EXPECT_EQ(writer.DiscStatus(), 0);
    // The capacity is given in 2048-byte sectors.
    EXPECT_EQ(writer.DiscCapacity(), 333000LL * 2048);

    // The tray empties the recorder until it closes; a locked tray stays shut.
    log.lines.clear();
    // A locked tray refuses OpenTray; an open tray reads as media state 0 until CloseTray.
    EXPECT_EQ(writer.LockTray(), 0);
    EXPECT_NE(writer.OpenTray(), 0);
    EXPECT_EQ(writer.UnlockTray(), 0);
    EXPECT_EQ(writer.OpenTray(), 0);
    writer.ReadDiscInfo();
    EXPECT_EQ(writer.MediaState(), 0);
    EXPECT_EQ(writer.CloseTray(), 0);
    writer.ReadDiscInfo();
    EXPECT_EQ(writer.MediaState(), 1);
    QTest::qWait(450);
    EXPECT_FALSE(log.lines.contains("media"));  // our own reads were no change
}

// The fixture's default medium is not erasable, so StartErase fails at once with one error line; a
// Type=2 medium with a failure at 50% starts, then ends once with error -120.
TEST_F(WriterTest, EraseOfACdRFails)
{
    scan();
    EXPECT_EQ(writer.StartErase(true), CdWriterError::NotErasable);
    ASSERT_EQ(log.lines.size(), 1);
    EXPECT_TRUE(log.lines[0].startsWith(QString("error %1").arg(CdWriterError::NotErasable)));

    recorder.setIni("[Medium]\nType=2\n[Failure]\nAt=erase\nPercent=50\nCode=-120\n");
    log.lines.clear();
    ASSERT_EQ(writer.StartErase(false), 0);
    ASSERT_TRUE(log.waitForEnd());
    EXPECT_TRUE(log.lines.last().startsWith("error -120"));
    EXPECT_EQ(log.ends(), 1);
}

}
