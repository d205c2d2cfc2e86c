/*
 * Checks that a PlayerFeed carries blocks from a BlockSource into an AudioPlayer2 while the null
 * device's clock is moved by hand. Each test sets a CountedSource, starts the player, calls Feed
 * once for the first block, then advances virtual time with RunVirtualTime. The checks are the
 * frames played, how often the source was asked, and that EndPlay, counted by the fixture, fires
 * exactly once.
 */
#include "platform/devices/AudioPlayer2.h"
#include "player/BlockSource.h"
#include "player/PlayerFeed.h"

#include "platform/NullClockRun.h"
#include "support/ToneSignals.h"

#include <gtest/gtest.h>

namespace {

// 8,820 frames. Five blocks make 44,100 frames, one second at 44,100 Hz, so 1,600 ms of virtual
// time covers them with room to spare.
constexpr int BlockFrames = 44100 / 5;  // 200 ms

// A source of a fixed number of counting blocks, then none.
struct CountedSource : BlockSource {
    explicit CountedSource(int count) : left(count) {}
    AudioBlock NextBlock() override
    {
        ++asked;
        if (left == 0)
            return {};
        --left;
        AudioBlock block = MakeCounter(nextFrame, BlockFrames);
        nextFrame += BlockFrames;
        return block;
    }
    int left;
    int asked = 0;
    int64_t nextFrame = 0;
};

class PlayerFeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set back in TearDown so the manual clock does not carry over into other tests.
        NullAudioClock::SetManual(true);
        QObject::connect(&player, &AudioPlayer2::EndPlay, [this] { ++ends; });
    }
    void TearDown() override { NullAudioClock::SetManual(false); }

    AudioPlayer2 player;
    PlayerFeed feed{player};
    int ends = 0;
};

TEST_F(PlayerFeedTest, TheSourcesBlocksAllPlayOnTheRequestsAloneAndThePlayEndsOnce)
{
    CountedSource source(5);
    feed.SetSource(&source);
    player.Play();
    ASSERT_EQ(player.Status(), 0);
    feed.Feed();  // a start's own first block
    RunVirtualTime(1600);
    EXPECT_EQ(source.left, 0);
    EXPECT_EQ(player.PlayedSamples(), 5 * BlockFrames);
    EXPECT_EQ(ends, 1);
}

TEST_F(PlayerFeedTest, ASourceTakenAwayIsAskedNoMoreAndThePlayEndsOnWhatWasQueued)
{
    CountedSource source(50);
    feed.SetSource(&source);
    player.Play();
    feed.Feed();
    RunVirtualTime(300);
    feed.SetSource(nullptr);
    const int asked = source.asked;
    // nextFrame grows by one block for each block handed out, so it equals the frames queued
    // before the source was removed.
    const int64_t queuedFrames = source.nextFrame;
    feed.Feed();  // nothing to ask
    RunVirtualTime(2000);
    EXPECT_EQ(source.asked, asked);
    EXPECT_EQ(player.PlayedSamples(), queuedFrames);
    EXPECT_EQ(ends, 1);
}

}
