#include "platform/audio/AudioFile2.h"
#include "player/PlaybackEngine.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <vector>

namespace {

// A mono 8,000 Hz WAV whose frame i holds the value i / 2, so that a block
// tells where in the file it starts.
QString writeRampWav(const QString& name, int frames)
{
    std::vector<short> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[static_cast<size_t>(i)] = static_cast<short>(i / 2);
    WriteMonoWav(HomeFile(name), samples);
    return HomeFile(name);
}

// A player that keeps what it is given and counts played frames by hand.
class RecordingPlayer : public EnginePlayer {
public:
    void SetFormat(int rate, int channels) override { rate_ = rate, channels_ = channels; }
    void Play() override { played = 0, playing = true, ++plays; }
    void Stop() override { queue.clear(), playing = false; }
    int Status() const override { return status; }
    void LoadArray(AudioBlock block) override { queue.push_back(block.samples.front() * 2); }
    void Reset() override { queue.clear(), played = 0; }
    int64_t PlayedSamples() const override { return played; }
    int64_t MillisecondsToSamples(int64_t ms) const override { return ms * rate_ / 1000; }
    int64_t SamplesToMilliseconds(int64_t s) const override { return s * 1000 / rate_; }

    int status = 0;
    bool playing = false;
    int plays = 0;
    int64_t played = 0;
    std::vector<int> queue;  // the first frame of each queued block
    int rate_ = 44100, channels_ = 2;
};

struct Bench {
    RecordingPlayer player;
    AudioFile2 file;
    PlaybackEngine engine{player, file};

    // Seeks run on the engine's worker; their result arrives as an event.
    bool waitForSeek()
    {
        QElapsedTimer clock;
        clock.start();
        while (engine.SeekPending() && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return !engine.SeekPending();
    }
};

}

TEST(PlaybackEngineTest, StartQueuesOneBlockOfTwoSeconds)
{
    Bench b;
    const QString path = writeRampWav("a.wav", 40000);
    ASSERT_EQ(b.engine.Start(path), PlaybackEngine::StartResult::Started);
    EXPECT_TRUE(b.engine.Playing());
    EXPECT_FALSE(b.engine.StopRequested());
    EXPECT_EQ(b.engine.BlockSamples(), 16000);
    EXPECT_EQ(b.engine.TotalSamples(), 40000);
    EXPECT_EQ(b.player.queue, std::vector<int>({0}));
    b.engine.Feed();
    b.engine.Feed();
    b.engine.Feed();  // past the end: nothing more
    EXPECT_EQ(b.player.queue, std::vector<int>({0, 16000, 32000}));
}

TEST(PlaybackEngineTest, FailedStartsLeaveTheEngineStopped)
{
    Bench b;
    WriteWholeFile(HomeFile("text.mp3"), "not audio at all");
    EXPECT_EQ(b.engine.Start(HomeFile("text.mp3")), PlaybackEngine::StartResult::OpenFailed);
    EXPECT_EQ(b.engine.Start(HomeFile("missing.wav")), PlaybackEngine::StartResult::OpenFailed);
    b.player.status = -1;
    EXPECT_EQ(b.engine.Start(writeRampWav("a.wav", 8000)), PlaybackEngine::StartResult::PlayerFailed);
    EXPECT_FALSE(b.file.IsReading());
    EXPECT_FALSE(b.engine.Playing());
    EXPECT_TRUE(b.engine.StopRequested());
    EXPECT_EQ(b.engine.TogglePause(), PlaybackEngine::PauseResult::Nothing);
}

TEST(PlaybackEngineTest, PauseAndResumeGoOnFromThePausePosition)
{
    Bench b;
    ASSERT_EQ(b.engine.Start(writeRampWav("a.wav", 40000)), PlaybackEngine::StartResult::Started);
    b.player.played = 5000;
    ASSERT_EQ(b.engine.TogglePause(), PlaybackEngine::PauseResult::Paused);
    EXPECT_TRUE(b.engine.Paused());
    EXPECT_EQ(b.engine.StartOffset(), 5000);
    EXPECT_FALSE(b.player.playing);
    ASSERT_EQ(b.engine.TogglePause(), PlaybackEngine::PauseResult::Resumed);
    ASSERT_TRUE(b.waitForSeek());
    EXPECT_TRUE(b.player.playing);
    EXPECT_EQ(b.player.queue, std::vector<int>({5000, 21000}));
    b.player.played = 800;
    EXPECT_EQ(b.engine.PositionMilliseconds(800), 725);
}

TEST(PlaybackEngineTest, SeekWhilePausedPlaysOnceFromTheSoughtPosition)
{
    Bench b;
    ASSERT_EQ(b.engine.Start(writeRampWav("a.wav", 48000)), PlaybackEngine::StartResult::Started);
    b.player.played = 1000;
    b.engine.TogglePause();
    b.engine.SeekTo(3000);  // 24000 frames
    EXPECT_EQ(b.engine.StartOffset(), 24000);
    EXPECT_TRUE(b.player.queue.empty());
    b.engine.TogglePause();
    ASSERT_TRUE(b.waitForSeek());
    b.engine.Feed();
    // Each part of the file once, in order, from the sought position.
    EXPECT_EQ(b.player.queue, std::vector<int>({24000, 40000}));
}

TEST(PlaybackEngineTest, SeekWhilePlayingQueuesTwoBlocksFromThere)
{
    Bench b;
    ASSERT_EQ(b.engine.Start(writeRampWav("a.wav", 40000)), PlaybackEngine::StartResult::Started);
    b.engine.SeekTo(0);
    ASSERT_TRUE(b.waitForSeek());
    EXPECT_EQ(b.engine.StartOffset(), 0);
    EXPECT_EQ(b.player.queue, std::vector<int>({0, 16000}));
    EXPECT_FALSE(b.engine.ShowsDisplay(40000 - 1000, 4096));
    EXPECT_TRUE(b.engine.ShowsDisplay(1000, 4096));
}

// While a seek runs the player stands stopped with nothing queued and the
// position at the place asked for; the feed the player asks for meanwhile
// gives nothing. A second seek replaces the first: only its blocks play, once.
TEST(PlaybackEngineTest, ASeekDuringASeekReplacesIt)
{
    Bench b;
    ASSERT_EQ(b.engine.Start(writeRampWav("a.wav", 64000)), PlaybackEngine::StartResult::Started);
    b.player.played = 3000;
    b.engine.SeekTo(1000);  // 8000 frames
    EXPECT_TRUE(b.engine.SeekPending());
    EXPECT_FALSE(b.player.playing);
    EXPECT_EQ(b.engine.PositionMilliseconds(0), 1000);
    b.engine.Feed();
    b.engine.SeekTo(5000);  // 40000 frames
    EXPECT_EQ(b.engine.PositionMilliseconds(0), 5000);
    ASSERT_TRUE(b.waitForSeek());
    EXPECT_EQ(b.engine.StartOffset(), 40000);
    EXPECT_EQ(b.player.queue, std::vector<int>({40000, 56000}));
    EXPECT_EQ(b.player.plays, 2);  // the start and the second seek's landing
    // A seek then a stop: nothing lands after the stop.
    b.engine.SeekTo(2000);
    b.engine.Stop();
    EXPECT_FALSE(b.engine.SeekPending());
    const std::vector<int> atStop = b.player.queue;
    QCoreApplication::processEvents();
    EXPECT_EQ(b.player.queue, atStop);
    EXPECT_FALSE(b.player.playing);
}
