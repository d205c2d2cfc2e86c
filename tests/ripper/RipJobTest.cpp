// A rip without its window: a real grabber on image drives, real files.

#include "RipJobRig.h"

#include "ripper/RipIcons.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

using namespace RipIcons;

QString Row(int icon, const QString& text)
{
    return QString("%1 %2").arg(icon).arg(text);
}

QStringList Names(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << QString("Track %1").arg(i);
    return names;
}

}

TEST(RipJobTest, ThreeOfTenCheckedRipInOrderWithTheirOverallPercentages)
{
    const TestCdImage image{std::vector<TestCdTrack>(10, TestCdTrack{30}), {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    const QString out = TestFolder() + "/rips";
    ScriptedRipQuestions questions;
    RipRun rip(*grabber, DiscRows(*grabber, Names(10), {2, 6, 8}), {out, 1, true}, &questions);
    ASSERT_TRUE(rip.run());

    EXPECT_EQ(rip.record.result, RipDone);
    EXPECT_EQ(rip.job.CountGrab(), 3);
    EXPECT_EQ(rip.record.grabbed, (QStringList{"1 " + out + "/Track 3.wav", "2 " + out + "/Track 7.wav",
                                               "3 " + out + "/Track 9.wav"}));
    for (int track : {2, 6, 8})
        EXPECT_EQ(WavData(ReadWholeFile(QString("%1/Track %2.wav").arg(out).arg(track + 1))), TrackBytes(image, track));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);  // the probe is gone
    // Unchecked rows are never written; each checked one starts at "0%" and ends at "100.00%".
    EXPECT_EQ(rip.record.percents.size(), 3u);
    for (int row : {2, 6, 8}) {
        EXPECT_EQ(rip.record.percents[row].front(), "0%");
        EXPECT_EQ(rip.record.percents[row].back(), "100.00%");
    }
    for (const char* done : {"Complete: 33.33%", "Complete: 66.67%", "Complete: 100.00%"})
        EXPECT_TRUE(rip.record.statuses.contains(done)) << done;
    EXPECT_EQ(rip.record.statuses.back(), "Complete: 100.00%");
    // Each track: its file, its format, its speed. A grab of the track's
    // 0.4 s within a second is at least 0.4x, never 0.0x.
    ASSERT_EQ(rip.record.rows.size(), 9);
    EXPECT_EQ(rip.record.rows[0], Row(picAction, "Grab track to '" + out + "/Track 3.wav'"));
    EXPECT_TRUE(rip.record.rows[1].startsWith(Row(picInfo, "Format: PCM")));
    const QRegularExpressionMatch speed = QRegularExpression(
        "^" + QString::number(picAction) + " Grab speed (\\d+\\.\\d)x, time elapsed \\(hh:mm:ss\\): 00:00:(\\d\\d)$")
        .match(rip.record.rows[2]);
    ASSERT_TRUE(speed.hasMatch()) << rip.record.rows[2].toStdString();
    if (speed.captured(2) == "00") {
        EXPECT_GE(speed.captured(1).toDouble(), 0.4) << rip.record.rows[2].toStdString();
    }
    EXPECT_TRUE(questions.asked.isEmpty());
}

TEST(RipJobTest, UnusableFoldersEndTheRipBeforeAnyTrack)
{
    const TestCdImage image{{{30}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    ASSERT_TRUE(WriteWholeFile(TestFolder() + "/afile", "x"));
    for (const QString& box : {TestFolder() + "/no/parent", TestFolder() + "/afile", QString("/proc/self")}) {
        RipRun rip(*grabber, DiscRows(*grabber, {"One"}, {0}), {box, 1, true}, nullptr);
        ASSERT_TRUE(rip.run());
        EXPECT_EQ(rip.record.result, RipInvalidFolder) << box.toStdString();
        EXPECT_EQ(rip.record.text, "Invalid Output path!");
        EXPECT_TRUE(rip.record.rows.isEmpty());
    }
    // No checked row: the folder is still made and probed; nothing is grabbed.
    RipRun none(*grabber, DiscRows(*grabber, {"One"}, {}), {TestFolder() + "/made", 1, true}, nullptr);
    ASSERT_TRUE(none.run());
    EXPECT_EQ(none.record.result, RipDone);
    EXPECT_TRUE(QFileInfo(TestFolder() + "/made").isDir());
    EXPECT_TRUE(none.record.rows.isEmpty());
}

TEST(RipJobTest, ARefusedOverwriteTakesTheFirstFreeName)
{
    const TestCdImage image{{{30}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    const QString out = TestFolder() + "/rips/";
    ASSERT_TRUE(WriteWholeFile(out + "Track 1.wav", "older"));
    // No, No again, then Yes: never a file overwritten unasked.
    struct Case { bool yes; QString file; };
    const Case cases[] = {{false, "Track 1-new.wav"}, {false, "Track 1-new2.wav"}, {true, "Track 1.wav"}};
    for (const Case& c : cases) {
        ScriptedRipQuestions questions;
        questions.overwrite = {c.yes};
        RipRun rip(*grabber, DiscRows(*grabber, {"Track 1"}, {0}), {out, 1, true}, &questions);
        ASSERT_TRUE(rip.run());
        EXPECT_EQ(questions.asked, QStringList{out + "Track 1.wav exists, do you want to overwrite it?"});
        EXPECT_EQ(rip.record.grabbed, QStringList{"1 " + out + c.file});
        EXPECT_EQ(WavData(ReadWholeFile(out + c.file)), TrackBytes(image, 0));
    }
    EXPECT_EQ(WavData(ReadWholeFile(out + "Track 1-new.wav")), TrackBytes(image, 0));
}

TEST(RipJobTest, CancelThrowsAwayTheTrackInWorkAndKeepsAnOlderFile)
{
    // Three tracks of two seconds read at four times real time.
    const TestCdImage image{std::vector<TestCdTrack>(3, TestCdTrack{150}), {"REM TUNEMILL SPEED 4"}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    const QString out = TestFolder() + "/rips/";
    ASSERT_TRUE(WriteWholeFile(out + "Two.wav", "older"));
    ScriptedRipQuestions questions;
    questions.overwrite = {true};
    RipRun rip(*grabber, DiscRows(*grabber, {"One", "Two", "Three"}, {0, 1, 2}), {out, 1, true}, &questions);
    QObject::connect(&rip.job, &RipJob::rowPercent, [&](int row, const QString& text) {
        if (row == 1 && text != "0%" && text != ".00%")
            rip.job.cancelRip();
    });
    ASSERT_TRUE(rip.run());

    EXPECT_EQ(rip.record.result, Job::Cancelled);
    EXPECT_EQ(rip.record.grabbed, QStringList{"1 " + out + "One.wav"});
    EXPECT_EQ(ReadWholeFile(out + "Two.wav"), "older");
    EXPECT_FALSE(QFileInfo::exists(out + "Three.wav"));
    // The cancelled track's temporary is gone with it.
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), (QStringList{"One.wav", "Two.wav"}));
    EXPECT_EQ(rip.rowsStarting("Grab track to"), 2);
    EXPECT_NE(rip.record.percents[1].back(), "100.00%");  // the row keeps its last value
    const QStringList& rows = rip.record.rows;
    const int cancel = int(rows.indexOf(Row(picCancel, "Cancel")));
    ASSERT_GE(cancel, 0);
    ASSERT_EQ(rows.size(), cancel + 3);
    EXPECT_TRUE(rows[cancel + 1].startsWith(Row(picAction, "Grab speed ")));
    EXPECT_EQ(rows[cancel + 2], Row(picCancel, "Cancelled: '" + out + "Two.wav' was not kept"));
    EXPECT_TRUE(rip.record.statuses.contains("Canceling..."));
}

TEST(RipJobTest, RetriesEndInAReadErrorOrASpeedRowAndTheNoticeComesOnce)
{
    // Track 1 has a sector that reads at the second try; the last sector of
    // track 2 never reads, so its last retry comes right before the 100.
    const TestCdImage image{{{60}, {60}, {30}},
                            {"REM TUNEMILL BADSECTOR 1 20 1", "REM TUNEMILL BADSECTOR 2 59 ALWAYS"}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    grabber->SetReadAttempts(2);
    grabber->SetErrorAction(1);
    ScriptedRipQuestions questions;
    questions.noticeMs = 600;  // open while the first track ends
    RipRun* running = nullptr;
    int startsDuringNotice = -1;
    questions.onNotice = [&] { startsDuringNotice = running->rowsStarting("Grab track to"); };
    RipRun rip(*grabber, DiscRows(*grabber, {"One", "Two", "Three"}, {0, 1, 2}), {TestFolder(), 1, true}, &questions);
    running = &rip;
    ASSERT_TRUE(rip.run());

    EXPECT_EQ(questions.notices, 1);
    EXPECT_EQ(startsDuringNotice, 1);  // the next track waited for the notice
    const QStringList& rows = rip.record.rows;
    const int first = int(rows.indexOf(Row(picAsteric, "Attempt 1 of 2 attempts of reading the track sector 20")));
    ASSERT_GE(first, 0);
    EXPECT_TRUE(rows[first + 1].startsWith(Row(picAction, "Grab speed ")));
    const int dead = int(rows.indexOf(Row(picAsteric, "Attempt 2 of 2 attempts of reading the track sector 59")));
    ASSERT_GE(dead, 0);
    EXPECT_EQ(rows[dead + 1], Row(picError, "Read disc error."));
    EXPECT_EQ(rip.record.grabbed.size(), 3);

    // The window says when the notice is no longer due.
    ScriptedRipQuestions again;
    RipRun second(*grabber, DiscRows(*grabber, {"One", "Two"}, {1}), {TestFolder(), 1, false}, &again);
    ASSERT_TRUE(second.run());
    EXPECT_EQ(again.notices, 0);
    EXPECT_EQ(second.rowsStarting("Attempt 2 of 2"), 1);
}

TEST(RipJobTest, AFailedStartOrAFailedWriteSkipsThatTrackOnly)
{
    const TestCdImage image{{{30}, {30}, {30}, {600}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    const QString out = TestFolder() + "/rips/";
    ASSERT_TRUE(QDir().mkpath(out + "Two.wav"));  // a folder where the file should go
    RipRun rip(*grabber, DiscRows(*grabber, {"One", "Two", "Three"}, {0, 1, 2}), {out, 1, true}, nullptr);
    ASSERT_TRUE(rip.run());
    EXPECT_EQ(rip.record.result, RipTracksFailed);
    EXPECT_EQ(rip.record.grabbed, (QStringList{"1 " + out + "One.wav", "3 " + out + "Three.wav"}));
    const int failed = int(rip.record.rows.indexOf(Row(picAction, "Grab track to '" + out + "Two.wav'")));
    ASSERT_GE(failed, 0);
    EXPECT_TRUE(rip.record.rows[failed + 1].startsWith(QString::number(picError) + " A folder")) << rip.record.rows[failed + 1].toStdString();

    // A full disk: the grabber's error in place of the speed row, nothing tagged, no file.
    FileSizeLimit limit(200 * 1024);
    RipRun full(*grabber, DiscRows(*grabber, {"a", "b", "c", "Big"}, {3}), {out, 1, true}, nullptr);
    ASSERT_TRUE(full.run());
    EXPECT_EQ(full.record.result, RipTracksFailed);
    EXPECT_TRUE(full.record.grabbed.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(out + "Big.wav"));
    EXPECT_EQ(full.rowsStarting("Grab speed"), 0);
    EXPECT_TRUE(full.record.rows.back().startsWith(QString::number(picError) + " ")) << full.record.rows.back().toStdString();
    // The write's error names the file; the rip's last row tells its outcome.
    ASSERT_GE(full.record.rows.size(), 2);
    EXPECT_EQ(full.record.rows.back(), Row(picError, "1 of 1 tracks were not ripped: 'Big'"));
    const QString writeError = full.record.rows[full.record.rows.size() - 2];
    EXPECT_TRUE(writeError.startsWith(Row(picError, "Writing the grabbed track to '" + out + "Big.wav' failed: ")))
        << writeError.toStdString();
    EXPECT_EQ(full.record.text, "1 of 1 tracks were not ripped: 'Big'");
    // The first rip's outcome, at its end: the one track whose start failed.
    EXPECT_EQ(rip.record.rows.back(), Row(picError, "1 of 3 tracks were not ripped: 'Two'"));
    EXPECT_EQ(rip.record.rows.count(Row(picError, "1 of 3 tracks were not ripped: 'Two'")), 1);
}
