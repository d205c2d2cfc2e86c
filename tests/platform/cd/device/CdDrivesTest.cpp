// Drives, the table of contents and the tray of image drives.

#include "platform/cd/CdTestRig.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Gives a disc image of three audio tracks of 100, 75 and 150 sectors and no extra cue lines; the
// damaged-image cases below edit its cue, where track 3 starts at 175 sectors, written 00:02:25.
TestCdImage ThreeTracks()
{
    return {{{100}, {75}, {150}}, {}};
}

}

// Entries starting with "!" are listed as denied, without the "!" and joined by ", ", and are not
// drives; the rest become drives numbered from 1 in the order given, so drive 3 is past the count.
TEST(CdDrivesTest, ScanListsImageDrivesAndDeniesBangEntries)
{
    const QString cue = WriteCdImage(TestFolder(), "disc", ThreeTracks());
    const QString missing = TestFolder() + "/none.cue";
    SetImageDrives({"!/dev/sr7", cue, missing, "!/dev/sr8"});
    AudioCDGrabber2 grabber;
    ASSERT_EQ(grabber.ScanBuses(), 0) << grabber.ErrorText().toStdString();
    EXPECT_EQ(grabber.DeniedDrives(), "/dev/sr7, /dev/sr8");
    ASSERT_EQ(grabber.DriveCount(), 2);
    grabber.SetCurrentDrive(1);
    EXPECT_EQ(grabber.DriveLetter(), cue);
    EXPECT_FALSE(grabber.DriveVendor().isEmpty());
    EXPECT_FALSE(grabber.DriveProduct().isEmpty());
    grabber.SetCurrentDrive(2);
    EXPECT_EQ(grabber.DriveLetter(), missing);
    ASSERT_EQ(grabber.ReadDiscInfo(), 0);
    // A missing cue is still a drive, but it reads as holding no disc.
    EXPECT_EQ(grabber.MediaState(), 0);  // a cue that does not exist: no disc
    EXPECT_EQ(grabber.SessionCount(), 0);
    grabber.SetCurrentDrive(3);
    EXPECT_LT(grabber.Status(), 0);
}

TEST(CdDrivesTest, ScanWithOnlyDeniedDrivesFails)
{
    // An all-denied list and an empty list both fail the scan; for the empty list the expected
    // denied text is the empty join.
    for (const QStringList& entries : {QStringList{"!/dev/sr1", "!/dev/sr2"}, QStringList{}}) {
        SetImageDrives(entries);
        AudioCDGrabber2 grabber;
        EXPECT_LT(grabber.ScanBuses(), 0);
        EXPECT_FALSE(grabber.ErrorText().isEmpty());
        EXPECT_EQ(grabber.DriveCount(), 0);
        EXPECT_EQ(grabber.DeniedDrives(), entries.join(", ").remove('!'));
    }
}

TEST(CdDrivesTest, TwoSessionDiscReadsAsATable)
{
    // Session 1 holds 1000 and 4519 audio sectors and session 2 holds 300 MODE1/2352 sectors; the
    // extra REM line sets the disc type.
    TestCdImage image{{{1000}, {4519}, {300, "MODE1/2352", 2}}, {"REM TUNEMILL DISCTYPE 1"}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "cdextra", image));
    ASSERT_EQ(grabber->Status(), 0) << grabber->ErrorText().toStdString();
    EXPECT_EQ(grabber->MediaState(), 1);
    EXPECT_EQ(grabber->DiscType(), 1);
    ASSERT_EQ(grabber->SessionCount(), 2);

    struct Row { int session, track, type, minutes, seconds, fraction, sectors, bytes; };
    // At 75 sectors a second, 1000 sectors is 13.333 s (0:13.333) and 4519 is 60.253 s (1:00.253);
    // the data track counts 2048 bytes a sector although its image stores 2352.
    const Row rows[] = {
        {0, 0, 1, 0, 13, 333, 1000, 2352},
        {0, 1, 1, 1, 0, 253, 4519, 2352},
        {1, 0, 2, 0, 4, 0, 300, 2048},
    };
    // The number of tracks in each session, indexed by the rows' zero-based session.
    const int trackCounts[] = {2, 1};
    for (const Row& r : rows) {
        grabber->SetCurrentSession(int16_t(r.session));
        EXPECT_EQ(grabber->TrackCount(), trackCounts[r.session]);
        grabber->SetCurrentTrack(int16_t(r.track));
        ASSERT_EQ(grabber->Status(), 0);
        EXPECT_EQ(grabber->TrackType(), r.type) << r.session << "/" << r.track;
        EXPECT_EQ(grabber->TrackMinutes(), r.minutes);
        EXPECT_EQ(grabber->TrackSeconds(), r.seconds);
        EXPECT_EQ(grabber->TrackFraction(), r.fraction);
        EXPECT_EQ(grabber->TrackSectors(), r.sectors);
        EXPECT_EQ(grabber->BytesPerSector(), r.bytes);
        EXPECT_EQ(grabber->TrackTitle(), "");
    }
    // The current session is still the second, whose only track is 0, so track 1 is out of range.
    grabber->SetCurrentTrack(1);  // session 2 has one track
    EXPECT_LT(grabber->Status(), 0);
}

TEST(CdDrivesTest, LengthsAreMinutesSecondsAndTruncatedThousandths)
{
    struct Case { int32_t sectors; int minutes, seconds, thousandths; };
    // 18544 / 75 = 247.2533 s, which gives 4 min 7 s 253; 74 / 75 = 0.98666 s, which gives 986
    // because thousandths are cut off rather than rounded; an hour's sectors give 60 minutes with
    // no roll-over.
    const Case cases[] = {{18544, 4, 7, 253}, {0, 0, 0, 0}, {74, 0, 0, 986}, {75 * 3600, 60, 0, 0}};
    for (const Case& c : cases) {
        const CdTrackLength l = LengthOfSectors(c.sectors);
        EXPECT_EQ(l.minutes, c.minutes) << c.sectors;
        EXPECT_EQ(l.seconds, c.seconds) << c.sectors;
        EXPECT_EQ(l.thousandths, c.thousandths) << c.sectors;
    }
}

TEST(CdDrivesTest, TestLinesGiveUnrecognisedAndBlankDiscs)
{
    struct Case { QString line; int media; int sessions; };
    // An unrecognised disc gives media state 2, and a blank disc gives state 1 like a readable
    // disc but with no sessions.
    const Case cases[] = {
        {"REM TUNEMILL MEDIA UNRECOGNIZED", 2, 0},
        {"REM TUNEMILL BLANK", 1, 0},
    };
    for (const Case& c : cases) {
        auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "odd", {{{75}}, {c.line}}));
        EXPECT_EQ(grabber->Status(), 0) << c.line.toStdString();
        EXPECT_EQ(grabber->MediaState(), c.media);
        EXPECT_EQ(grabber->SessionCount(), c.sessions);
    }
}

TEST(CdDrivesTest, DamagedImagesFailWithAReason)
{
    const QString folder = TestFolder();
    // The correct cue text for the three-track image; each case below breaks one thing in it or in
    // its BIN.
    const QByteArray good = CueSheetText("disc.bin", ThreeTracks());
    struct Case { const char* what; QByteArray cue; bool dropBin; qint64 binBytes; };
    const Case cases[] = {
        {"missing BIN", good, true, -1},
        {"BIN named otherwise", QByteArray(good).replace("disc.bin", "other.bin"), false, -1},
        {"two FILEs", good + "FILE \"disc.bin\" BINARY\r\n", false, -1},
        {"2,048-byte data", QByteArray(good).replace("TRACK 03 AUDIO", "TRACK 03 MODE1/2048"), false, -1},
        {"a track past the BIN", good + "  TRACK 04 AUDIO\r\n    INDEX 01 59:00:00\r\n", false, -1},
        {"a track starting past the BIN", QByteArray(good).replace("INDEX 01 00:02:25", "INDEX 01 00:09:00"), false, -1},
        {"a first track without INDEX 01", QByteArray(good).replace("    INDEX 01 00:00:00\r\n", ""), false, -1},
        {"a track before the disc's start", QByteArray(good).replace("INDEX 01 00:00:00", "INDEX 01 00:00:-1"), false, -1},
        {"a BIN of part sectors", good, false, 2352 * 100 + 17},
        {"a broken test line", good + "REM TUNEMILL BADSECTOR x\r\n", false, -1},
        {"sessions counting down", "REM SESSION 02\r\n" + good + "REM SESSION 01\r\n", false, -1},
    };
    // The image is written again for every case, because an earlier case may have deleted or
    // shrunk disc.bin; its cue is then replaced with the case's text.
    for (const Case& c : cases) {
        const QString cue = WriteCdImage(folder, "disc", ThreeTracks());
        WriteWholeFile(cue, c.cue);
        if (c.dropBin)
            QFile::remove(folder + "/disc.bin");
        if (c.binBytes >= 0)
            QFile::resize(folder + "/disc.bin", c.binBytes);
        auto grabber = GrabberOnDisc(cue);
        EXPECT_LT(grabber->Status(), 0) << c.what;
        EXPECT_FALSE(grabber->ErrorText().isEmpty()) << c.what;
        EXPECT_EQ(grabber->SessionCount(), 0) << c.what;
        // A disc that failed to read cannot be grabbed, and no output file is left behind.
        EXPECT_LT(grabber->GrabToFile(folder + "/out.wav"), 0) << c.what;
        EXPECT_FALSE(QFile::exists(folder + "/out.wav")) << c.what;
    }
}

TEST(CdDrivesTest, OneMediaChangePerInsertRemovalAndTrayMove)
{
    const QString folder = TestFolder();
    const QString cue = WriteCdImage(folder, "disc", ThreeTracks());
    const QByteArray cueText = ReadWholeFile(cue);
    auto grabber = GrabberOnDisc(cue);
    QSignalSpy changes(grabber.get(), &AudioCDGrabber2::MediaChange);
    std::vector<int> states;
    // Records the media state at each change, so the order of states can be checked along with how
    // many changes came.
    QObject::connect(grabber.get(), &AudioCDGrabber2::MediaChange, grabber.get(),
                     [&] { states.push_back(grabber->MediaState()); });
    // Waits until the expected count is reached, then waits 600 ms longer to catch a repeated
    // signal for the same change.
    auto settle = [&](int expected) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return changes.count() >= expected; }, 30000));
        QTest::qWait(3 * 200);  // no second signal for the same change
        EXPECT_EQ(changes.count(), expected);
    };

    // Removing the cue acts as taking the disc out (state 0) and writing it back acts as putting
    // it in (state 1); opening and closing the tray give the same two states.
    QFile::remove(cue);
    settle(1);
    WriteWholeFile(cue, cueText);
    settle(2);
    ASSERT_EQ(grabber->OpenTray(), 0);
    settle(3);
    ASSERT_EQ(grabber->CloseTray(), 0);
    settle(4);
    EXPECT_EQ(states, (std::vector<int>{0, 1, 0, 1}));

    // A locked tray stays shut; unlocked it opens again.
    ASSERT_EQ(grabber->LockTray(), 0);
    EXPECT_LT(grabber->OpenTray(), 0);
    EXPECT_FALSE(grabber->ErrorText().isEmpty());
    ASSERT_EQ(grabber->UnlockTray(), 0);
    EXPECT_EQ(grabber->OpenTray(), 0);
    // Opening the unlocked tray is the fifth change, and reading the disc afterwards finds none.
    settle(5);
    ASSERT_EQ(grabber->ReadDiscInfo(), 0);
    EXPECT_EQ(grabber->MediaState(), 0);
}

TEST(CdDrivesTest, ReleaseDrivesUnlocksAndMayBeRepeated)
{
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", ThreeTracks()));
    ASSERT_EQ(grabber->LockTray(), 0);
    // A second release must be harmless; the lock taken above is gone, so the tray opens.
    grabber->ReleaseDrives();
    grabber->ReleaseDrives();
    EXPECT_EQ(grabber->OpenTray(), 0);
    EXPECT_LT(grabber->GrabToFile(TestFolder() + "/x.wav"), 0);  // handles closed, disc not read again
}
