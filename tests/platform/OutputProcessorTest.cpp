#include "platform/devices/EqualizerBands.h"
#include "platform/devices/OutputProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int Rate = 44100;

// A stereo tone at hz (a tenth of full scale), a different phase per channel,
// plus a little of every other value, so that an off-by-one anywhere shows.
std::vector<int16_t> Tone(double hz, int frames)
{
    std::vector<int16_t> samples(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const double t = 2 * std::numbers::pi * hz * f / Rate;
        samples[static_cast<size_t>(f) * 2] = static_cast<int16_t>(3000 * std::sin(t) + (f % 7) - 3);
        samples[static_cast<size_t>(f) * 2 + 1] = static_cast<int16_t>(3000 * std::cos(t) - (f % 5));
    }
    return samples;
}

double Rms(const std::vector<int16_t>& samples, size_t from)
{
    double sum = 0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(samples.size() - from));
}

std::vector<int16_t> Processed(OutputProcessor& p, std::vector<int16_t> samples)
{
    // Uneven pieces, as a device asks for them.
    size_t at = 0;
    for (int64_t frames : {1, 63, 64, 65, 1000, 4410}) {
        const int64_t n = std::min<int64_t>(frames, int64_t(samples.size() - at) / 2);
        p.process(samples.data() + at, n);
        at += size_t(n) * 2;
    }
    p.process(samples.data() + at, int64_t(samples.size() - at) / 2);
    return samples;
}

}

TEST(OutputProcessor, FlatBandsAtFullVolumePassEverySampleUnchanged)
{
    const std::vector<int16_t> input = Tone(1000, Rate / 2);
    struct Case {
        const char* name;
        bool enabled;
        float gain;        // of every band
        bool boostFirst;   // a band boosted first, then brought back to flat
    };
    const Case cases[] = {
        {"equalizer off", false, 0.0f, false},
        {"equalizer on, all bands flat", true, 0.0f, false},
        {"equalizer off, bands set", false, 9.0f, false},
        {"a band brought back to flat", true, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputProcessor p;
        p.setFormat(Rate, 2);
        p.setVolume(65535);
        p.setEqualizerEnabled(c.enabled);
        if (c.boostFirst) {
            std::array<float, EqualizerBands::Count> boosted{};
            boosted[6] = 6.0f;
            p.setBandGains(boosted);
            Processed(p, input);  // long enough for the glide to end
            std::array<float, EqualizerBands::Count> flat{};
            p.setBandGains(flat);
            Processed(p, input);  // and to glide back
        } else {
            std::array<float, EqualizerBands::Count> gains;
            gains.fill(c.gain);
            p.setBandGains(gains);
        }
        EXPECT_EQ(Processed(p, input), input);
    }
}

TEST(OutputProcessor, ABoostedBandRaisesItsCentreAndLeavesFarTonesAlone)
{
    const int band = 6;  // 945.5 Hz
    std::array<float, EqualizerBands::Count> gains{};
    gains[band] = 12.0f;
    auto levelChange = [&](double hz) {
        OutputProcessor p;
        p.setFormat(Rate, 2);
        p.setEqualizerEnabled(true);
        p.setBandGains(gains);
        p.resetState();  // starts at the gains, no glide
        const std::vector<int16_t> input = Tone(hz, Rate / 2);
        return 20 * std::log10(Rms(Processed(p, input), 4410) / Rms(input, 4410));
    };
    EXPECT_NEAR(levelChange(EqualizerBands::CentreHz[band]), 12.0, 0.5);
    EXPECT_NEAR(levelChange(EqualizerBands::CentreHz[1]), 0.0, 0.3);
}

// Stereo runs its own loop; each of its channels must come out exactly as
// the same channel does through the general loop alone, bands gliding and
// volume lowered included.
TEST(OutputProcessor, EachStereoChannelMatchesItsChannelProcessedAlone)
{
    std::array<float, EqualizerBands::Count> gains{};
    for (int band = 0; band < EqualizerBands::Count; ++band)
        gains[band] = band % 3 == 0 ? 0.0f : (band % 2 ? 7.5f : -6.0f);
    auto configured = [&](int channels) {
        OutputProcessor p;
        p.setFormat(Rate, channels);
        p.setVolume(40000);
        p.setEqualizerEnabled(true);
        p.setBandGains(gains);
        return p;
    };
    const std::vector<int16_t> stereo = Tone(440, Rate / 4);
    OutputProcessor both = configured(2);
    std::vector<int16_t> out = stereo;
    both.process(out.data(), int64_t(out.size() / 2));  // one call each: the glide steps per call's chunks
    ASSERT_NE(out, stereo);
    for (int ch = 0; ch < 2; ++ch) {
        SCOPED_TRACE(ch);
        std::vector<int16_t> alone;
        for (size_t i = size_t(ch); i < stereo.size(); i += 2)
            alone.push_back(stereo[i]);
        OutputProcessor single = configured(1);
        single.process(alone.data(), int64_t(alone.size()));
        for (size_t f = 0; f < alone.size(); ++f)
            ASSERT_EQ(alone[f], out[f * 2 + size_t(ch)]) << "frame " << f;
    }
}
