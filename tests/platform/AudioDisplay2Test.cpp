/*
 * Tests for the AudioDisplay2 spectrum and level display, fed with tones made by the shared tone
 * helpers. Each test builds its own display, sets the FFT size or look, passes a block to
 * DrawSamples and then reads back Spectrum(), barRange() and Levels(). They check where the peak
 * bar falls, which frames are analysed, how stereo and mono blocks reach each channel, how
 * properties are clamped, and that a first click gives focus.
 */
#include "platform/controls/AudioDisplay2.h"

#include "support/ToneSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Returns the index of the loudest bar; with equal bars, std::max_element keeps the first one.
int PeakBar(const FftBarAnalyzer& analyzer)
{
    const std::vector<float>& bars = analyzer.bars();
    return static_cast<int>(std::max_element(bars.begin(), bars.end()) - bars.begin());
}

TEST(AudioDisplay2Test, PeakBarLiesAtTheToneForEveryFftSize)
{
    AudioDisplay2 display;
    for (int size : {64, 256, 1024, 4096, 16384}) {
        for (double hz : {100.0, 440.0, 1000.0, 5000.0, 15000.0}) {
            // One FFT bin is 44100 / size Hz, for example 689 Hz at size 64 and about 2.7 Hz at
            // 16384.
            const double binHz = 44100.0 / size;
            // A tone below the first bin or two cannot be told from DC.
            if (hz < 2 * binHz)
                continue;
            // At size 64 the skip removes 100, 440 and 1000 Hz, because each is below twice 689
            // Hz.
            display.SetFFTSize(size);
            display.DrawSamples(MakeTone(hz, -6, size));
            const int bar = PeakBar(display.Spectrum());
            const auto [low, high] = display.Spectrum().barRange(bar);
            // The peak bar's frequency range must overlap the tone, give or take one bin on each
            // side.
            EXPECT_LT(low, hz + binHz) << size << " " << hz;
            EXPECT_GT(high, hz - binHz) << size << " " << hz;
            EXPECT_GT(display.Spectrum().bars()[bar], 0.85f) << size << " " << hz;
        }
    }
}

TEST(AudioDisplay2Test, AnalysesOnlyTheLastFftSizeFramesAndClearsOnEmpty)
{
    AudioDisplay2 display;
    display.SetFFTSize(1024);
    // A long block whose last 1024 frames are a 3 kHz tone after a 500 Hz one.
    AudioBlock block = MakeTone(500, -6, 8192);
    const AudioBlock tail = MakeTone(3000, -6, 1024);
    // The 3 kHz tone overwrites the last 1024 interleaved frames, so only a display that analyses
    // just the newest FFTSize frames puts its peak there.
    std::copy(tail.samples.begin(), tail.samples.end(), block.samples.end() - static_cast<long>(tail.samples.size()));
    display.DrawSamples(block);
    const auto [low, high] = display.Spectrum().barRange(PeakBar(display.Spectrum()));
    // 43 Hz is about one bin at size 1024 (44100 / 1024 ≈ 43.07).
    EXPECT_LT(low, 3000 + 43.0);
    EXPECT_GT(high, 3000 - 43.0);

    // An empty block must zero every bar and the level, not keep the last picture.
    display.DrawSamples(AudioBlock{});
    for (float bar : display.Spectrum().bars())
        EXPECT_EQ(bar, 0.0f);
    EXPECT_EQ(display.Levels()[0], 0);
}

TEST(AudioDisplay2Test, EachChannelHasItsOwnSpectrumAndAMonoBlockFeedsBoth)
{
    AudioDisplay2 display;
    display.SetFFTSize(4096);
    const auto peakRange = [&](int channel) {
        return display.Spectrum(channel).barRange(PeakBar(display.Spectrum(channel)));
    };
    display.DrawSamples(MakeStereo(MakeTone(440, -6, 4096, 44100, 1), MakeTone(5000, -6, 4096, 44100, 1)));
    const auto [leftLow, leftHigh] = peakRange(0);
    const auto [rightLow, rightHigh] = peakRange(1);
    EXPECT_TRUE(leftLow < 450 && leftHigh > 430) << leftLow << " " << leftHigh;
    EXPECT_TRUE(rightLow < 5010 && rightHigh > 4990) << rightLow << " " << rightHigh;

    display.DrawSamples(MakeTone(1000, -6, 4096, 44100, 1));
    // A mono block has to drive both channels the same way, so both spectra and both levels match
    // exactly.
    EXPECT_EQ(display.Spectrum(0).bars(), display.Spectrum(1).bars());
    EXPECT_EQ(display.Levels()[0], display.Levels()[1]);
}

TEST(AudioDisplay2Test, LevelsAreThePeaksOfEachChannel)
{
    AudioDisplay2 display;
    display.SetDisplayType(0);
    AudioBlock block = MakeTone(1000, -20, 2048);
    for (int64_t f = 0; f < block.frames(); ++f)
        block.samples[static_cast<size_t>(f * 2 + 1)] /= 10;  // right channel 20 dB lower
    display.DrawSamples(block);
    // The level reads as 100 plus dBFS: the left channel at -20 dBFS gives 80, and the right, cut
    // by a further 20 dB, gives 60.
    EXPECT_NEAR(display.Levels()[0], 80, 1);
    EXPECT_NEAR(display.Levels()[1], 60, 1);
}

TEST(AudioDisplay2Test, PropertiesAreClampedAndEveryLookPaints)
{
    AudioDisplay2 display;
    // Out-of-range values snap to the nearest limit: 10 becomes 64, 1 << 20 becomes 16384, and
    // display type 9 becomes 4.
    display.SetFFTSize(10);
    EXPECT_EQ(display.FFTSize(), 64);
    display.SetFFTSize(1 << 20);
    EXPECT_EQ(display.FFTSize(), 16384);
    display.SetDisplayType(9);
    EXPECT_EQ(display.DisplayType(), 4);
    display.SetBorderStyle(2);
    EXPECT_EQ(display.frameShadow(), QFrame::Sunken);
    for (int type = 0; type <= 4; ++type) {
        display.SetDisplayType(type);
        display.DrawSamples(MakeTone(1000, -3, 4096));
        // Every one of the five display types must paint at the default 150 by 50 size.
        const QImage image = display.grab().toImage();
        EXPECT_EQ(image.size(), QSize(150, 50)) << type;
    }
}

TEST(AudioDisplay2Test, ClickGivesFocusAndRaisesGotFocus)
{
    QWidget window;
    auto* display = new AudioDisplay2(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy spy(display, &AudioDisplay2::GotFocus);
    QTest::mouseClick(display, Qt::LeftButton);
    // Only the click that moves focus onto the display raises GotFocus.
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseClick(display, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1) << "a click while focused raises nothing";
}

}
