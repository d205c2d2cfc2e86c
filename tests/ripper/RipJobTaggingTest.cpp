// A rip that tags its files through a RipTagging handler: each save runs on
// the rip's worker while the next track is read, and the rip ends only after
// the last save. Also how often a fast drive's progress is shown.

#include "RipJobRig.h"

#include "platform/audio/AudioInformation2.h"
#include "ripper/RipIcons.h"
#include "ripper/RipNaming.h"
#include "ripper/RipTags.h"
#include "support/FileSizeLimit.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>

namespace {

qint64 DescriptorSize(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 ? qint64(st.st_size) : 0;
}

using namespace RipIcons;

// Saves that take a while and fail for the files named in failing.
struct SlowTagging : RipTagging {
    QStringList failing;
    QStringList prepared;             // "ordinal file", as the job had it
    std::vector<bool> offGuiThread;
    std::atomic<int> savesEnded{0};
    std::function<void()> onPrepare;
    const RipJob* job = nullptr;

    std::function<TagSaveResult(int)> PrepareTags(const QString&, const QString& file) override
    {
        prepared << QString("%1 %2").arg(job->CurGrab()).arg(file);
        if (onPrepare)
            onPrepare();
        const bool fails = failing.contains(file);
        QThread* gui = QThread::currentThread();
        return [this, fails, gui](int) {
            offGuiThread.push_back(QThread::currentThread() != gui);
            // Long enough for a job that did not wait to start its next track.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ++savesEnded;
            return fails ? TagSaveResult::Refused() : TagSaveResult::Saved();
        };
    }
};

// The rip's own tag save, with the disk full from the end of one file's
// audio on: a file-size limit at its temporary's size refuses every byte the
// save adds, as a full disk would. Other tracks are shorter, so their grabs,
// running beside the save, stay below the limit.
struct FullDiskTagging : RipTagging {
    QString fullAt;  // the file whose save meets the full disk
    std::function<TagSaveResult(int)> PrepareTags(const QString& trackName, const QString& file) override
    {
        AudioInformation2 tags;
        ApplyRipTags(tags, {trackName, QStringLiteral("Artist"), QStringLiteral("Album"), QString(), 1});
        const bool full = file == fullAt;
        return [tags, file, full](int output) mutable {
            std::optional<FileSizeLimit> limit;
            if (full)
                limit.emplace(rlim_t(DescriptorSize(output)));
            return tags.SaveIntoNewOutput(output, file);
        };
    }
};

QStringList RowTexts(const RipRecord& record)
{
    QStringList texts;
    for (const QString& row : record.rows)
        texts << row.section(' ', 0, 0) + " " + row.section(' ', 1).section(' ', 0, 1);
    return texts;
}

class RipJobTaggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TestCdImage image{std::vector<TestCdTrack>(3, TestCdTrack{30}), {}};
        grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
        out = TestFolder() + "/rips";
    }
    QString file(int track) const { return QString("%1/Track %2.wav").arg(out).arg(track); }
    std::vector<RipRow> rows(int n) const
    {
        std::vector<RipRow> r;
        for (int i = 0; i < n; ++i)
            r.push_back({uint16_t(i), QString("Track %1").arg(i + 1), true});
        return r;
    }

    std::unique_ptr<AudioCDGrabber2> grabber;
    QString out;
    SlowTagging tagging;
};

}

TEST_F(RipJobTaggingTest, EachSaveRunsOffTheGuiThreadBesideTheNextTrackAndAFailureIsLogged)
{
    tagging.failing = {file(2)};
    RipRun rip(*grabber, rows(3), {out, 1, true}, nullptr, &tagging);
    tagging.job = &rip.job;
    ASSERT_TRUE(rip.run());

    EXPECT_EQ(rip.record.result, RipDone);
    EXPECT_EQ(tagging.prepared, (QStringList{"1 " + file(1), "2 " + file(2), "3 " + file(3)}));
    EXPECT_EQ(tagging.offGuiThread, (std::vector<bool>{true, true, true}));
    const QString action = QString::number(picAction), info = QString::number(picInfo);
    // The next track is read while a track's tags are saved: the failure's
    // row comes after that track's own rows, and before the rip's end.
    QStringList rows = RowTexts(rip.record);
    const QString failure = QString::number(picError) + " Tags not";
    const qsizetype failed = rows.indexOf(failure);
    ASSERT_GE(failed, 6);
    EXPECT_EQ(rip.record.rows[failed].section(' ', 1), TagsNotWrittenText(file(2)));
    rows.removeAt(failed);
    EXPECT_EQ(rows, (QStringList{action + " Grab track", info + " Format: PCM", action + " Grab speed",
                                 action + " Grab track", info + " Format: PCM", action + " Grab speed",
                                 action + " Grab track", info + " Format: PCM", action + " Grab speed"}));
    EXPECT_EQ(rip.record.grabbed, (QStringList{"1 " + file(1), "2 " + file(2), "3 " + file(3)}));
}

TEST_F(RipJobTaggingTest, ACancelDuringASaveEndsTheRipOnlyOnceTheSaveHasEnded)
{
    tagging.failing = {file(1)};
    RipRun rip(*grabber, rows(3), {out, 1, true}, nullptr, &tagging);
    tagging.job = &rip.job;
    tagging.onPrepare = [&] { QTimer::singleShot(0, &rip.job, [&] { rip.job.cancelRip(); }); };
    int savesAtFinish = -1;
    QObject::connect(&rip.job, &Job::finished, [&] { savesAtFinish = tagging.savesEnded; });
    ASSERT_TRUE(rip.run());

    EXPECT_EQ(rip.record.result, Job::Cancelled);
    EXPECT_EQ(savesAtFinish, 1);
    EXPECT_EQ(rip.rowsStarting("Grab track"), 1);
    EXPECT_EQ(rip.record.rows.back(), QString::number(picError) + " " + TagsNotWrittenText(file(1)));
}

TEST_F(RipJobTaggingTest, AJobReleasedDuringASaveWaitsForItAndReportsNothingMore)
{
    auto rip = std::make_unique<RipRun>(*grabber, rows(3), RipSettings{out, 1, true}, nullptr, &tagging);
    tagging.job = &rip->job;
    bool released = false;
    int savesAtRelease = -1;
    tagging.onPrepare = [&] {
        QTimer::singleShot(0, [&] {
            rip.reset();
            released = true;
            savesAtRelease = tagging.savesEnded;
        });
    };
    rip->job.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return released; }, 60000));
    EXPECT_EQ(savesAtRelease, 1);
    QTest::qWait(50);  // a report posted by the save would arrive now
    EXPECT_EQ(tagging.prepared.size(), 1);
}

TEST_F(RipJobTaggingTest, AFastDriveShowsItsProgressAFewTimesASecondAndEveryTracksEnd)
{
    // Three tracks of thirty seconds at 96 times real time: about 0.3 s each,
    // and a progress event for each whole percent.
    const TestCdImage image{std::vector<TestCdTrack>(3, TestCdTrack{2250}), {"REM TUNEMILL SPEED 96"}};
    auto fast = GrabberOnDisc(WriteCdImage(TestFolder(), "fast", image));
    RipRun rip(*fast, rows(3), {out, 1, true}, nullptr);
    int events = 0;
    QObject::connect(fast.get(), &AudioCDGrabber2::OperationProgress, [&] { ++events; });
    ASSERT_TRUE(rip.run());

    EXPECT_GT(events, 200);
    EXPECT_LT(rip.record.statuses.size(), 40) << rip.record.statuses.join(" | ").toStdString();
    for (const char* done : {"Complete: 33.33%", "Complete: 66.67%", "Complete: 100.00%"})
        EXPECT_TRUE(rip.record.statuses.contains(done)) << done;
    for (int row : {0, 1, 2})
        EXPECT_EQ(rip.record.percents[row].back(), "100.00%");
}

TEST(RipJobFullDiskTest, ATrackWhoseTagsDoNotFitIsNotKeptAndTheRipGoesOn)
{
    // The first track is the longest: the next one's grab stays under its limit.
    const TestCdImage image{{TestCdTrack{300}, TestCdTrack{30}}, {}};
    auto grabber = GrabberOnDisc(WriteCdImage(TestFolder(), "disc", image));
    for (const int format : {1, 2}) {
        const QString out = TestFolder() + QStringLiteral("/rips%1").arg(format);
        const QString first = out + "/Track 1" + RipExtension(format);
        const QString second = out + "/Track 2" + RipExtension(format);
        SCOPED_TRACE(first.toStdString());
        FullDiskTagging tagging;
        tagging.fullAt = first;
        const std::vector<RipRow> rows{{0, "Track 1", true}, {1, "Track 2", true}};
        RipRun rip(*grabber, rows, {out, format, true}, nullptr, &tagging);
        ASSERT_TRUE(rip.run(60000));

        EXPECT_EQ(rip.record.result, RipTracksFailed);
        EXPECT_TRUE(rip.record.rows.contains(QString::number(picError) + " " + TagsFailedText(first, "File too large")))
            << rip.record.rows.join(" | ").toStdString();
        EXPECT_EQ(rip.record.grabbed, QStringList{"2 " + second});
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(second).fileName()});
        AudioInformation2 back;
        ASSERT_TRUE(back.LoadFromFile(second));
        EXPECT_EQ(back.Title(), "Track 2");
    }
}
