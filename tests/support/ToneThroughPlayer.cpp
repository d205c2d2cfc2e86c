/*
 * Drives an AudioPlayer2 with a sine that is fed block by block on the player's signals, and runs
 * the event loop until EndPlay arrives or the time runs out. It then finds the tone in a capture
 * by its first loud frame.
 */
#include "support/ToneThroughPlayer.h"

#include "platform/devices/AudioPlayer2.h"
#include "support/ToneSignals.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdlib>

TonePlayResult PlayToneToTheEnd(AudioPlayer2& player, double hz, double peakDbfs, int64_t frames, int timeoutMs)
{
    constexpr int rate = 44100;
    constexpr int64_t blockFrames = rate / 2;
    TonePlayResult result;
    int64_t nextFrame = 0;
    auto feed = [&] {
        if (nextFrame >= frames)
            return;
        const int64_t count = std::min(blockFrames, frames - nextFrame);
        player.LoadArray(MakeTone(hz, peakDbfs, count, rate, 2, nextFrame));
        nextFrame += count;
    };
    // Both a load request and the end of a block feed the next block, so the player gets more
    // while frames remain; feed does nothing once all frames are sent.
    QObject::connect(&player, &AudioPlayer2::RequestOnLoadArray, &player, feed);
    QObject::connect(&player, &AudioPlayer2::EndArrayPlay, &player, feed);
    QObject::connect(&player, &AudioPlayer2::EndPlay, &player, [&] { result.ended = true; });
    player.SetFormat(rate, 2);
    player.Play();
    result.started = player.Status() == 0;
    if (result.started) {
        feed();
        QElapsedTimer guard;
        guard.start();
        while (!result.ended && guard.elapsed() < timeoutMs)
            QTest::qWait(10);
    }
    // The lambdas hold references to this function's locals, so they are disconnected before it
    // returns.
    QObject::disconnect(&player, nullptr, &player, nullptr);
    return result;
}

AudioBlock ToneAfterOnset(const AudioBlock& capture)
{
    AudioBlock window;
    window.sampleRate = capture.sampleRate;
    window.channels = capture.channels;
    const int channels = std::max(capture.channels, 1);
    int64_t onset = -1;
    for (int64_t f = 0; f < capture.frames() && onset < 0; ++f)
        if (std::abs(capture.samples[static_cast<size_t>(f * channels)]) > 10000)
            onset = f;
    if (onset < 0)
        return window;
    // Skips 100 ms past the onset (4410 frames at 44,100 Hz); if that passes the capture's end,
    // frames goes negative and the check below returns an empty block.
    const int64_t from = onset + capture.sampleRate / 10;
    const int64_t frames = std::min<int64_t>(32768, capture.frames() - from);
    if (frames <= 8192)
        return window;
    window.samples.assign(capture.samples.begin() + from * channels,
                          capture.samples.begin() + (from + frames) * channels);
    return window;
}
