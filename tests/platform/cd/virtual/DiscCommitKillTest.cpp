// An image recorder's write and erase killed after each of their file
// operations: a child process runs the operation and ends at once (_exit,
// as a kill would: nothing cleans up) after step n, for every n until the
// operation runs to its end. The disc read back through the image drive and
// through the recorder is then the old one or the new one, whole, the same
// for both, and the next look leaves no staging folder behind.
//
// And two processes writing to one recorder: a child's write is held after
// its first file operation while another process tries its own; no two
// writes both report success with a session lost.

#include "platform/cd/device/CdDisc.h"
#include "platform/cd/write/CdWriterErrors.h"
#include "platform/cd/virtual/DiscCommit.h"
#include "platform/cd/virtual/DiscFileSteps.h"
#include "platform/cd/virtual/ImageRecorder.h"

#include "support/BurnFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include <functional>

namespace {

constexpr int TrackSectors = 300;
constexpr int KilledExit = 99;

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
    return FilledImage(dir, fill, TrackSectors);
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
    return WriteSession(recorder, image, finalize).code == 0;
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
             QuietRecorderMonitor monitor;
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

namespace {

WriteSettings OpenSession()
{
    WriteSettings settings;
    settings.finalize = false;
    return settings;
}

// Runs the write of image in a child process, held after its first file
// operation (the recorder already busy, the disc already read) until
// whilePaused, run in this process, has ended. The child's result comes back
// through a pipe: its code and text.
RecorderResult WriteHeldAtItsFirstStep(const RecorderFolder& folder, const BurnImage& image,
                                       const std::function<void()>& whilePaused)
{
    int paused[2], go[2], result[2];
    if (pipe(paused) != 0 || pipe(go) != 0 || pipe(result) != 0)
        return {-1, "no pipe"};
    const pid_t child = fork();
    if (child == 0) {
        static int pausedFd, goFd;
        pausedFd = paused[1];
        goFd = go[0];
        DiscFileStepHook = [] {
            if (pausedFd < 0)
                return;
            char c = 'p';
            (void)!write(pausedFd, &c, 1);
            (void)!read(goFd, &c, 1);
            pausedFd = -1;
        };
        ImageRecorder recorder(folder.path());
        QuietRecorderMonitor monitor;
        const RecorderResult r = recorder.write(image, OpenSession(), monitor);
        const QByteArray text = QByteArray::number(r.code) + ' ' + r.text.toUtf8();
        (void)!write(result[1], text.constData(), size_t(text.size()));
        _exit(0);
    }
    close(paused[1]);
    close(go[0]);
    close(result[1]);
    char c = 0;
    const bool held = read(paused[0], &c, 1) == 1;
    EXPECT_TRUE(held) << "the write never reached its first step";
    if (held)
        whilePaused();
    (void)!write(go[1], &c, 1);
    QFile fromChild;
    fromChild.open(result[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    const QString text = QString::fromUtf8(fromChild.readAll());
    int status = 0;
    waitpid(child, &status, 0);
    close(paused[0]);
    close(go[1]);
    return {text.section(' ', 0, 0).toInt(), text.section(' ', 1)};
}

int TracksOn(const RecorderFolder& folder)
{
    return int(RipBack(folder.file(DiscCueName())).tracks.size());
}

}

TEST(DiscCommitKillTest, TwoWritersOnOneRecorderNeverBothSucceedWithASessionLost)
{
    RecorderFolder folder;
    QTemporaryDir layouts;
    ImageRecorder recorder(folder.path());
    ASSERT_TRUE(Write(recorder, Image(layouts, 'a'), false));

    // The second writer, in this process, while the child holds the recorder.
    RecorderResult second;
    const RecorderResult first = WriteHeldAtItsFirstStep(folder, Image(layouts, 'b'), [&] {
        QuietRecorderMonitor monitor;
        second = recorder.write(Image(layouts, 'c'), OpenSession(), monitor);
    });
    EXPECT_EQ(first.code, 0) << first.text.toStdString();
    EXPECT_EQ(second.code, CdWriterError::Busy);
    EXPECT_EQ(second.text, "The recorder is busy with another write in " + folder.path());
    EXPECT_EQ(TracksOn(folder), 2);

    // Once the first has ended the recorder is free again, and the third
    // session follows the second.
    ASSERT_TRUE(Write(recorder, Image(layouts, 'c'), false));
    EXPECT_EQ(TracksOn(folder), 3);
    EXPECT_EQ(folder.strayFiles(), QStringList());
}

TEST(DiscCommitKillTest, AWriteWhoseDiscChangedUnderItFailsAndLeavesTheChange)
{
    RecorderFolder folder;
    QTemporaryDir layouts;
    ImageRecorder recorder(folder.path());
    ASSERT_TRUE(Write(recorder, Image(layouts, 'a'), false));
    // A writer that takes no busy lock appends a session meanwhile; the held
    // write would otherwise replace the disc with one that lacks it.
    QByteArray changedCue;
    const RecorderResult held = WriteHeldAtItsFirstStep(folder, Image(layouts, 'b'), [&] {
        changedCue = ReadWholeFile(folder.file(DiscCueName())) + "REM changed by another writer\n";
        WriteWholeFile(folder.file(DiscCueName()), changedCue);
    });
    EXPECT_EQ(held.code, CdWriterError::WriteFailed);
    EXPECT_EQ(held.text, "The disc in " + folder.path() + " changed during the write");
    EXPECT_EQ(ReadWholeFile(folder.file(DiscCueName())), changedCue);
    EXPECT_EQ(TracksOn(folder), 1);
    TidyDiscFolder(folder.path());
    EXPECT_EQ(folder.strayFiles(), QStringList());
}
