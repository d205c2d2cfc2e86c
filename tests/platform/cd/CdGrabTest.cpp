// Grabbing tracks of image drives into files, and the preview reads.

#include "CdTestRig.h"

#include "platform/audio/AudioBlock.h"
#include "platform/audio/AudioFile2.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Bytes in one raw audio sector of the images: 588 stereo frames of two 16-bit samples, so every
// byte count below is a sector count times this.
constexpr int kSector = 2352;

// Grabs track (0-based, session 1) of the image into file; returns the events.
GrabRecord Grab(AudioCDGrabber2& grabber, int track, const QString& file)
{
    // The watch is made before the track is chosen and the grab starts, so it records the first
    // event as well.
    GrabWatch watch(grabber);
    grabber.SetCurrentSession(0);
    grabber.SetCurrentTrack(int16_t(track));
    // A return of 0 only means the grab has started; its progress, retries and errors arrive
    // later, on the event loop that waitForEnd runs.
    EXPECT_EQ(grabber.GrabToFile(file), 0) << grabber.ErrorText().toStdString();
    EXPECT_TRUE(watch.waitForEnd());
    // The extra 50 ms lets any event sent after the final 100 reach the record, where the callers'
    // checks would catch it.
    QTest::qWait(50);  // nothing may follow the 100
    return watch.record;
}

void ExpectProgressRisesToOneFinal(const GrabRecord& r)
{
    ASSERT_FALSE(r.progress.empty());
    EXPECT_EQ(r.progress.back(), 100.0);
    // Exactly one 100 is allowed, and it must be the last value.
    EXPECT_EQ(std::count(r.progress.begin(), r.progress.end(), 100.0), 1);
    // std::is_sorted with the default ordering accepts equal neighbours, so repeated values pass
    // but any drop in progress fails.
    EXPECT_TRUE(std::is_sorted(r.progress.begin(), r.progress.end()));
}

}

TEST(CdGrabTest, WavGrabHoldsTheTrackBytes)
{
    // Tracks of 100, 301 and 40 sectors; the grabbed middle track has an odd sector count.
    const TestCdImage image{{{100}, {301}, {40}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    const QString out = TestFolder() + "/track2.wav";
    const GrabRecord r = Grab(*grabber, 1, out);
    ExpectProgressRisesToOneFinal(r);
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_TRUE(r.retries.empty());
    // WavData strips the WAV header, so the samples must match the image's bytes for that track
    // exactly.
    EXPECT_EQ(WavData(ReadWholeFile(out)), TrackBytes(image, 1));
    EXPECT_TRUE(grabber->OutputFile()->FormatString().startsWith("PCM")) << grabber->OutputFile()->FormatString().toStdString();
}

TEST(CdGrabTest, GrabToFileRefusesBadTargetsAndDataTracks)
{
    const QString folder = TestFolder();
    // The second track is a MODE1/2352 data track.
    const TestCdImage image{{{75}, {75, "MODE1/2352", 2}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(folder, "disc", image));
    QSignalSpy progress(grabber.get(), &AudioCDGrabber2::OperationProgress);
    // A folder as target is refused.
    EXPECT_LT(grabber->GrabToFile(folder), 0);
    // A target whose parent folders do not exist is refused.
    EXPECT_LT(grabber->GrabToFile(folder + "/no/such/folder/x.wav"), 0);
    EXPECT_FALSE(grabber->ErrorText().isEmpty());
    // This selects the first track of session index 1, which is the data track.
    grabber->SetCurrentSession(1);
    grabber->SetCurrentTrack(0);
    EXPECT_LT(grabber->GrabToFile(folder + "/data.wav"), 0);
    // A refused data track leaves no file, and after 50 ms there has still been no progress at
    // all.
    EXPECT_FALSE(QFile::exists(folder + "/data.wav"));
    QTest::qWait(50);
    EXPECT_EQ(progress.count(), 0);
}

TEST(CdGrabTest, BadSectorsRetryThenStopSilenceOrCut)
{
    // A track of 60 sectors whose sector 30 fails its first `count` single
    // reads (-1: always).
    struct Case { int count; int attempts; int action; int retries; int sectorsKept; };
    // Fields: failures of sector 30, retries allowed, error action (0 STOP, 1 SILENCE, 2 CUT),
    // expected retry events, sectors in the output. For example, {2, 1, 2, 1, 59}: the first read
    // and the single retry both fail, so the sector is given up and CUT leaves 60 - 1 = 59
    // sectors.
    const Case cases[] = {
        {1, 1, 0, 1, 60},   // read at the first retry
        {3, 5, 0, 3, 60},   // read at the third
        {2, 1, 0, 1, 30},   // given up after 1 retry: STOP ends the track before it
        {2, 1, 1, 1, 60},   // SILENCE writes zeros in its place
        {2, 1, 2, 1, 59},   // CUT omits it
        {-1, 4, 2, 4, 59},
        {-1, 0, 1, 0, 60},  // no attempts: given up at once
    };
    for (const Case& c : cases) {
        const QString count = c.count < 0 ? "ALWAYS" : QString::number(c.count);
        // The marker names the track 1-based (2) and the sector within it (30); Grab takes the
        // same track 0-based (1).
        const TestCdImage image{{{20}, {60}}, {"REM TUNEMILL BADSECTOR 2 30 " + count}};
        auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
        grabber->SetReadAttempts(c.attempts);
        grabber->SetErrorAction(c.action);
        const QString out = TestFolder() + "/bad.wav";
        const GrabRecord r = Grab(*grabber, 1, out);
        const std::string what = "count " + count.toStdString() + " attempts " + std::to_string(c.attempts)
                                 + " action " + std::to_string(c.action);
        ExpectProgressRisesToOneFinal(r);
        ASSERT_EQ(int(r.retries.size()), c.retries) << what;
        for (int i = 0; i < c.retries; ++i)
            EXPECT_EQ(r.retries[size_t(i)], std::make_pair(i + 1, 30)) << what;
        const QByteArray data = WavData(ReadWholeFile(out));
        EXPECT_EQ(data.size(), c.sectorsKept * kSector) << what;
        const QByteArray track = TrackBytes(image, 1);
        EXPECT_EQ(data.left(30 * kSector), track.left(30 * kSector)) << what;
        // A sector that fails count times is read at retry count if count <= attempts. For
        // example, count 3 with 5 attempts is recovered, while count 2 with 1 attempt is given up.
        const bool givenUp = c.count < 0 || c.count > c.attempts;
        if (givenUp && c.action == 1) {
            EXPECT_EQ(data.mid(30 * kSector, kSector), QByteArray(kSector, '\0')) << what;
        }
        if (givenUp && c.action == 2) {
            // CUT moves every sector after the bad one down by one: the output from sector 30 on
            // equals the track from sector 31 on.
            EXPECT_EQ(data.mid(30 * kSector), track.mid(31 * kSector)) << what;
        }
        if (!givenUp) {
            EXPECT_EQ(data, track) << what;
            // The recovered sector's last retry is followed by a progress below 100.
            EXPECT_LT(r.progress[r.progress.size() - 2], 100.0) << what;
        }
    }
}

TEST(CdGrabTest, EveryParanoiaModeEndsATrackOnADeadSector)
{
    const TestCdImage image{{{40}, {120}, {40}}, {"REM TUNEMILL BADSECTOR 2 50 ALWAYS"}};
    for (int mode : {2, 3, 4}) {
        auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
        // SetReadMode resets the attempt count (see ReadModeSetsItsAttempts), so the attempts are
        // set after the mode, not before.
        grabber->SetReadMode(mode);
        grabber->SetReadAttempts(2);
        grabber->SetErrorAction(0);
        const QString out = TestFolder() + "/dead.wav";
        const GrabRecord r = Grab(*grabber, 1, out);
        ExpectProgressRisesToOneFinal(r);
        EXPECT_EQ(r.retries, (std::vector<std::pair<int, int>>{{1, 50}, {2, 50}})) << "mode " << mode;
        // STOP keeps exactly the 50 sectors before the dead one.
        EXPECT_EQ(WavData(ReadWholeFile(out)), TrackBytes(image, 1).left(50 * kSector)) << "mode " << mode;
    }
}

TEST(CdGrabTest, ParanoiaModesReadACleanTrackExactly)
{
    const TestCdImage image{{{30}, {200}, {30}}, {}};
    for (int mode : {2, 3, 4}) {
        auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
        grabber->SetReadMode(mode);
        const QString out = TestFolder() + "/clean.wav";
        const GrabRecord r = Grab(*grabber, 1, out);
        EXPECT_TRUE(r.retries.empty());
        EXPECT_EQ(WavData(ReadWholeFile(out)), TrackBytes(image, 1)) << "mode " << mode;
    }
}

TEST(CdGrabTest, EveryReadModeGivesTheDiscsSamplesAndEndsADeadSectorAlike)
{
    // Noise tracks, so that a byte order guessed from the audio shows; the
    // middle one has a sector that never reads in the bad cases.
    enum Kind { Clean, Stop, Silence, Cut };
    constexpr int kDead = 50;
    for (bool bigEndian : {false, true}) {
        for (Kind kind : {Clean, Stop, Silence, Cut}) {
            // Each track's fourth field asks for noise samples; the image's last field chooses
            // big-endian sample order.
            TestCdImage image{{{40, "AUDIO", 1, true}, {120, "AUDIO", 1, true}, {40, "AUDIO", 1, true}}, {}, bigEndian};
            if (kind != Clean)
                image.testLines << QStringLiteral("REM TUNEMILL BADSECTOR 2 %1 ALWAYS").arg(kDead);
            const int action = kind == Silence ? 1 : kind == Cut ? 2 : 0;
            const QByteArray track = TrackBytes(image, 1);
            // TrackWithDeadSector applies the chosen action to the clean bytes: cut off at the
            // dead sector, zeros in its place, or the sector left out.
            const QByteArray expected = kind == Clean ? track : TrackWithDeadSector(track, kDead, action);
            for (int mode = 1; mode <= 4; ++mode) {
                // The image is written again for each mode, so every grabber reads a fresh disc.
                auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "noise", image));
                grabber->SetReadMode(mode);
                grabber->SetReadAttempts(2);
                grabber->SetErrorAction(action);
                const QString out = TestFolder() + "/noise.wav";
                const GrabRecord r = Grab(*grabber, 1, out);
                const std::string what = std::string(bigEndian ? "MOTOROLA" : "BINARY") + " case "
                                         + std::to_string(kind) + " mode " + std::to_string(mode);
                ExpectProgressRisesToOneFinal(r);
                EXPECT_TRUE(r.errors.isEmpty()) << what;
                EXPECT_TRUE(WavData(ReadWholeFile(out)) == expected) << what;
                if (kind == Clean) {
                    EXPECT_TRUE(r.retries.empty()) << what;
                    continue;
                }
                EXPECT_EQ(r.retries, (std::vector<std::pair<int, int>>{{1, kDead}, {2, kDead}})) << what;
                // STOP: the last retry is the last event before the 100;
                // otherwise the track goes on and so does its progress.
                EXPECT_EQ(r.progressAfterLastRetry(), kind != Stop) << what << " events " << r.order;
            }
        }
    }
}

TEST(CdGrabTest, ReadModeSetsItsAttempts)
{
    AudioCDGrabber2 grabber;
    std::vector<int> attempts;
    for (int mode = 0; mode <= 4; ++mode) {
        grabber.SetReadMode(mode);
        attempts.push_back(grabber.ReadAttempts());
    }
    // Modes 0 to 4 give 0, 1, 5, 10 and 20 attempts.
    EXPECT_EQ(attempts, (std::vector<int>{0, 1, 5, 10, 20}));
    // An explicit attempt count set after the mode replaces the mode's count.
    grabber.SetReadAttempts(7);
    EXPECT_EQ(grabber.ReadAttempts(), 7);
    // Mode 5 is out of range: it sets a negative status, the mode stays at 4, and the error action
    // is unchanged.
    grabber.SetReadMode(5);
    EXPECT_LT(grabber.Status(), 0);
    EXPECT_EQ(grabber.ReadMode(), 4);
    EXPECT_EQ(grabber.ErrorAction(), 0);
}

TEST(CdGrabTest, AbortMidTrackDiscardsTheOutputAndKeepsAnOlderFile)
{
    const QString folder = TestFolder();
    // 20 s of audio read at 2x: ten seconds unless aborted.
    const TestCdImage image{{{1500}}, {"REM TUNEMILL SPEED 2"}};
    auto grabber = GrabberOnDisc(WriteCdImage(folder, "disc", image));
    const QString out = folder + "/old.wav";
    WriteWholeFile(out, "older file");
    GrabWatch watch(*grabber);
    // Aborting while idle must emit nothing; the watch would count an extra final.
    grabber->AbortGrab();  // idle: silent
    ASSERT_EQ(grabber->GrabToFile(out), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch.record.progress.empty(); }, 30000));
    grabber->AbortGrab();
    // A second abort during the same grab must not produce a second final.
    grabber->AbortGrab();
    ASSERT_TRUE(watch.waitForEnd(30000));
    QTest::qWait(100);
    EXPECT_EQ(watch.finals(), 1);
    EXPECT_EQ(ReadWholeFile(out), "older file");
    // The file pattern includes hidden names, so this also shows that no partial output is left
    // next to old.wav.
    EXPECT_EQ(QDir(folder).entryList({"*.wav*", ".*wav*"}, QDir::Files | QDir::Hidden), QStringList{"old.wav"});
    EXPECT_FALSE(grabber->Grabbing());
}

TEST(CdGrabTest, LostDiscMidGrabIsAnErrorAndDiscardsTheOutput)
{
    const QString folder = TestFolder();
    // At 4x, the 20 s track takes about five seconds, so there is time to remove the cue mid-grab.
    const TestCdImage image{{{1500}}, {"REM TUNEMILL SPEED 4"}};
    const QString cue = WriteCdImage(folder, "disc", image);
    auto grabber = GrabberOnDisc(cue);
    QStringList order;
    QObject::connect(grabber.get(), &AudioCDGrabber2::MediaChange, grabber.get(), [&] { order << "media"; });
    QObject::connect(grabber.get(), &AudioCDGrabber2::GrabError, grabber.get(), [&] { order << "error"; });
    QObject::connect(grabber.get(), &AudioCDGrabber2::OperationProgress, grabber.get(), [&](double p) {
        if (p == 100.0)
            order << "100";
    });
    const QString out = folder + "/lost.wav";
    ASSERT_EQ(grabber->GrabToFile(out), 0);
    QTest::qWait(300);
    // Removing the cue file while the grab reads makes the disc disappear.
    QFile::remove(cue);
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.contains("media"); }, 60000));
    // Three more 200 ms periods give any late event time to appear in order.
    QTest::qWait(3 * 200);
    // The change waits for the grab to end.
    EXPECT_EQ(order, (QStringList{"error", "100", "media"}));
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(grabber->MediaState(), 0);

    // A disc replaced while the grab still reads is reported after its 100.
    WriteCdImage(folder, "disc", {{{150}}, {"REM TUNEMILL SPEED 1"}});
    QTest::qWait(3 * 200);
    ASSERT_EQ(grabber->ReadDiscInfo(), 0);
    order.clear();
    ASSERT_EQ(grabber->GrabToFile(out), 0);
    QTest::qWait(300);
    const QByteArray text = ReadWholeFile(cue);
    QFile::remove(cue);
    // The cue is rewritten with one extra line, so the drive sees a changed disc while the grab is
    // still reading.
    WriteWholeFile(cue, text + "\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return order.contains("media"); }, 60000));
    EXPECT_EQ(order, (QStringList{"100", "media"}));
    // A change that happens after the read completes does not discard the output.
    EXPECT_TRUE(QFile::exists(out));
}

TEST(CdGrabTest, ExtensionChoosesTheFormatAfterMp3Settings)
{
    const QString folder = TestFolder();
    const TestCdImage image{{{150}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(folder, "disc", image));
    AudioFile2* file = grabber->OutputFile();
    // The MP3 settings come first; each grab below then chooses its format by the target's
    // extension.
    ASSERT_EQ(file->SetFormatMP3(44100, 128, 2), 0);
    struct Case { QString name; QByteArray magic; QString format; };
    const Case cases[] = {
        {"a.wav", "RIFF", "PCM"},
        {"a.mp3", "\xff", "MPEG"},  // frame sync: no tag in front
        {"a.ogg", "OggS", "Ogg"},
    };
    for (const Case& c : cases) {
        const GrabRecord r = Grab(*grabber, 0, folder + "/" + c.name);
        EXPECT_TRUE(r.errors.isEmpty()) << c.name.toStdString();
        EXPECT_TRUE(ReadWholeFile(folder + "/" + c.name).startsWith(c.magic)) << c.name.toStdString();
        EXPECT_TRUE(file->FormatString().contains(c.format, Qt::CaseInsensitive))
            << c.name.toStdString() << ": " << file->FormatString().toStdString();
    }
    // The family set last is still MP3: a name without a known extension takes it.
    const GrabRecord r = Grab(*grabber, 0, folder + "/a.track");
    EXPECT_TRUE(file->FormatString().startsWith("MPEG")) << file->FormatString().toStdString();
}

TEST(CdGrabTest, PreviewReadsSeeksAndEndsAtTheTrackEnd)
{
    const TestCdImage image{{{30}, {50}, {30}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    grabber->SetCurrentTrack(1);
    // Mode 0 sets 0 read attempts for the preview reads.
    grabber->SetReadMode(0);
    ASSERT_EQ(grabber->StartRead(), 0) << grabber->ErrorText().toStdString();
    const QByteArray track = TrackBytes(image, 1);
    // Each sample is 16 bits, so the byte count is twice the number of samples.
    auto bytesOf = [](const AudioBlock& b) { return QByteArray(reinterpret_cast<const char*>(b.samples.data()), qsizetype(b.samples.size() * 2)); };
    AudioBlock block;
    ASSERT_EQ(grabber->ReadSectors(20, block), 0);
    EXPECT_EQ(block.sampleRate, 44100);
    EXPECT_EQ(block.channels, 2);
    EXPECT_EQ(bytesOf(block), track.left(20 * kSector));
    // Sector 40 is counted within the selected 50-sector track.
    ASSERT_EQ(grabber->SeekSector(40, 3), 0);
    ASSERT_EQ(grabber->ReadSectors(26, block), 0);
    // Only 10 of the 26 requested sectors remain before the track ends, and the read returns just
    // those.
    EXPECT_EQ(bytesOf(block), track.mid(40 * kSector));  // the 10 left
    ASSERT_EQ(grabber->ReadSectors(26, block), 0);
    // A read at the end of the track succeeds with an empty block.
    EXPECT_TRUE(block.empty());
    // Sector 51 lies past the end of the 50-sector track, so the seek is refused.
    EXPECT_LT(grabber->SeekSector(51, 3), 0);
    grabber->StopRead();
    // After StopRead, reads fail until StartRead is called again.
    EXPECT_LT(grabber->ReadSectors(1, block), 0);
    grabber->SetCurrentSession(0);
    grabber->SetCurrentTrack(0);
    // A new StartRead works on another session and track once the previous read has stopped.
    EXPECT_EQ(grabber->StartRead(), 0);
}
