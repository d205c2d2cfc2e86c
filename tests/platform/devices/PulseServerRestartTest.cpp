// A sound server killed in the middle of a play and started again at the
// same socket: the player waits with its count standing still, then goes on
// on the new server from the frame heard last, and the play ends as any
// play does. Runs on a PulseAudio of the test's own; skipped without one.

#include "platform/devices/AudioDeviceList.h"
#include "platform/devices/AudioPlayer2.h"
#include "platform/devices/InputStream.h"

#include "support/PrivateSoundServer.h"
#include "support/ToneSignals.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

TEST(PulseServerRestartTest, PlaybackGoesOnFromTheFrameHeardLastAndEnds)
{
    if (const QString missing = PrivateSoundServer::Missing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    PrivateSoundServer server;
    ASSERT_TRUE(server.start()) << "the test's own sound server did not start";

    // Blocks of a second, as the main window's, so that the kill falls in
    // the middle of one with the server's buffer full.
    constexpr int64_t TotalFrames = 44100 * 6;
    constexpr int64_t BlockFrames = 44100;
    AudioPlayer2 player;
    ASSERT_GE(player.DeviceCount(), 1);
    player.SetDevice(0);
    player.SetFormat(44100, 2);
    int64_t nextFrame = 0;
    auto feed = [&] {
        if (nextFrame >= TotalFrames)
            return;
        const int64_t count = std::min(BlockFrames, TotalFrames - nextFrame);
        player.LoadArray(MakeCounter(nextFrame, count));
        nextFrame += count;
    };
    int ends = 0;
    QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, &player, feed);
    QObject::connect(&player, &AudioPlayer2::EndArrayPlay, &player, feed);
    QObject::connect(&player, &AudioPlayer2::EndPlay, &player, [&] { ++ends; });
    player.Play();
    ASSERT_EQ(player.Status(), 0) << player.ErrorText().toStdString();
    feed();
    // A new stream on the null sink waits a while before it is heard at
    // its pace.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.PlayedSamples() >= 44100 * 5 / 2; }, 20000))
        << "the play never got going";

    const int32_t beforeKill = player.PlayedSamples();
    QElapsedTimer sinceBeforeKill;
    sinceBeforeKill.start();
    server.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.WaitingForDevice(); }, 10000)) << "the player never saw its server go";
    const int32_t heardLast = player.PlayedSamples();
    // No further than real time allows (and 50 ms for the server's last
    // report): what the server still held unheard does not count as heard.
    EXPECT_GE(heardLast, beforeKill);
    EXPECT_LE(heardLast, beforeKill + (sinceBeforeKill.elapsed() + 50) * 44100 / 1000);
    QTest::qWait(600);
    EXPECT_EQ(player.PlayedSamples(), heardLast) << "the count ran on while nothing was heard";
    EXPECT_EQ(ends, 0);

    // The new server's monitor records from before the player's new stream:
    // everything here runs on this thread, and the player connects again on
    // a tick of its own, after this test has returned to the event loop.
    ASSERT_TRUE(server.start()) << "the test's own sound server did not start again";
    std::unique_ptr<InputStream> monitor
        = InputStream::Create(AudioDeviceEntry{QStringLiteral("monitor"), "tunemill_null.monitor", false});
    ASSERT_TRUE(monitor->start(44100, 2)) << monitor->errorText().toStdString();
    AudioBlock heard;
    heard.sampleRate = 44100;
    heard.channels = 2;
    QObject::connect(monitor.get(), &InputStream::progressed, [&](qint64) { monitor->takeCaptured(heard.samples); });

    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }, 30000)) << "the play never ended";
    EXPECT_FALSE(player.WaitingForDevice());
    EXPECT_EQ(player.PlayedSamples(), TotalFrames);
    QTest::qWait(300);
    monitor->takeCaptured(heard.samples);
    monitor->stop();
    EXPECT_EQ(ends, 1);

    // The first sound on the new server is the frame heard last (the
    // monitor misses the first moments of a new stream: 10 ms here), and
    // the file goes on from there to its end without a gap. Without the
    // frames written again it would begin a whole server buffer later.
    const auto first = std::find_if(heard.samples.begin(), heard.samples.end(), [](int16_t s) { return s != 0; });
    ASSERT_NE(first, heard.samples.end()) << "nothing was heard on the new server";
    const int64_t firstFrame = (first - heard.samples.begin()) / 2;
    const int64_t resumedAt = heardLast + (*first - heardLast % 32768 + 32768) % 32768;
    EXPECT_GE(resumedAt, heardLast);
    EXPECT_LT(resumedAt, heardLast + 44100 / 20) << "frames heard last were skipped";
    const int64_t expected = TotalFrames - resumedAt;
    ASSERT_GE(heard.frames() - firstFrame, expected);
    int64_t outOfStep = 0;
    for (int64_t f = 0; f < expected; ++f)
        if (heard.samples[static_cast<size_t>((firstFrame + f) * 2)] != (resumedAt + f) % 32768)
            ++outOfStep;
    EXPECT_EQ(outOfStep, 0);
}
