// An image recorder's write and erase killed after each of their file
// operations: a child process runs the operation and ends at once (_exit,
// as a kill would: nothing cleans up) after step n, for every n until the
// operation runs to its end. The disc read back through the image drive and
// through the recorder is then the old one or the new one, whole, the same
// for both, and the next look leaves no staging folder behind.

#include "platform/cd/device/CdDisc.h"
#include "platform/cd/virtual/DiscCommit.h"
#include "platform/cd/virtual/DiscFileSteps.h"
#include "platform/cd/virtual/ImageRecorder.h"

#include "support/BurnFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

constexpr int TrackSectors = 300;
constexpr int KilledExit = 99;

struct QuietMonitor : RecorderMonitor {
    bool cancelled() const override { return false; }
    void report(CdWriteOperation, CdWriteStage, int, int32_t, int32_t, int) override {}
};

int gStepsLeft = -1;

void EndAfterChosenStep()
{
    if (--gStepsLeft == 0)
        _exit(KilledExit);
}

// Runs operation in a child that ends after step `step`; true when the child
// ended there, false when the operation finished first.
bool KilledAfterStep(int step, const std::function<bool()>& operation)
{
    const pid_t child = fork();
    if (child == 0) {
        gStepsLeft = step;
        DiscFileStepHook = EndAfterChosenStep;
        _exit(operation() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    const int code = WEXITSTATUS(status);
    EXPECT_TRUE(code == 0 || code == KilledExit) << "the operation failed at step " << step;
    return code == KilledExit;
}

// One track of sectors that all carry fill.
BurnImage Image(const QTemporaryDir& dir, char fill)
{
    BurnImage image;
    image.binPath = dir.filePath(QStringLiteral("layout-%1.bin").arg(fill));
    WriteWholeFile(image.binPath, QByteArray(TrackSectors * kCdSectorBytes, fill));
    image.tracks.push_back({0, TrackSectors});
    return image;
}

// The disc as the image drive and the recorder see it: the bytes of each
// track, and the recorder's status and used sectors.
struct SeenDisc {
    QList<QByteArray> tracks;
    int status = 0;
    int64_t used = 0;
    bool operator==(const SeenDisc&) const = default;
};

SeenDisc Look(const RecorderFolder& folder)
{
    SeenDisc seen;
    const RippedDisc ripped = RipBack(folder.file(DiscCueName()));
    for (const RippedTrack& t : ripped.tracks)
        seen.tracks << t.audio;
    EXPECT_TRUE(ripped.error.isEmpty() || ripped.error == "no disc") << ripped.error.toStdString();
    ImageRecorder recorder(folder.path());
    const RecorderDisc disc = recorder.readDisc();
    seen.status = disc.discStatus;
    seen.used = disc.usedSectors;
    return seen;
}

struct Scenario {
    const char* name;
    // Puts the old disc into a fresh folder.
    std::function<void(ImageRecorder&, const QTemporaryDir&)> before;
    // The operation that is killed; true when it succeeded.
    std::function<bool(ImageRecorder&, const QTemporaryDir&)> operation;
};

bool Write(ImageRecorder& recorder, const BurnImage& image, bool finalize)
{
    QuietMonitor monitor;
    WriteSettings settings;
    settings.finalize = finalize;
    return recorder.write(image, settings, monitor).code == 0;
}

}

TEST(DiscCommitKillTest, AKilledWriteOrEraseLeavesTheOldDiscOrTheNewWhole)
{
    const QByteArray rewritable = "[Medium]\nType=2\n";
    const Scenario scenarios[] = {
        {"first session on a blank disc", [](ImageRecorder&, const QTemporaryDir&) {},
         [](ImageRecorder& r, const QTemporaryDir& d) { return Write(r, Image(d, 'a'), false); }},
        {"second session on an open disc",
         [](ImageRecorder& r, const QTemporaryDir& d) { ASSERT_TRUE(Write(r, Image(d, 'a'), false)); },
         [](ImageRecorder& r, const QTemporaryDir& d) { return Write(r, Image(d, 'b'), true); }},
        {"erase of a closed disc",
         [](ImageRecorder& r, const QTemporaryDir& d) { ASSERT_TRUE(Write(r, Image(d, 'a'), true)); },
         [](ImageRecorder& r, const QTemporaryDir&) {
             QuietMonitor monitor;
             return r.erase(true, monitor).code == 0;
         }},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // The disc before and after the operation run whole.
        SeenDisc oldDisc, newDisc;
        {
            RecorderFolder folder(rewritable);
            QTemporaryDir layouts;
            ImageRecorder recorder(folder.path());
            s.before(recorder, layouts);
            oldDisc = Look(folder);
            ASSERT_TRUE(s.operation(recorder, layouts));
            newDisc = Look(folder);
            ASSERT_NE(oldDisc, newDisc);
        }
        int killedAt = 0;
        for (int step = 1; step < 50; ++step) {
            SCOPED_TRACE(step);
            RecorderFolder folder(rewritable);
            QTemporaryDir layouts;
            ImageRecorder recorder(folder.path());
            s.before(recorder, layouts);
            if (!KilledAfterStep(step, [&] { return s.operation(recorder, layouts); }))
                break;
            killedAt = step;
            const SeenDisc seen = Look(folder);
            EXPECT_TRUE(seen == oldDisc || seen == newDisc)
                << seen.tracks.size() << " tracks, status " << seen.status << ", " << seen.used << " sectors";
            // The image drive read first: the recorder, reading afterwards,
            // must agree, and a second reading must too.
            EXPECT_EQ(Look(folder), seen);
            TidyDiscFolder(folder.path());
            EXPECT_EQ(folder.strayFiles(), QStringList());
        }
        // Every file operation was a place to be killed at.
        EXPECT_GE(killedAt, 5);
    }
}
