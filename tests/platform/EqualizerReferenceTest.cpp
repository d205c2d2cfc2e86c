// The player's equalizer and volume against a reference output kept in
// tests/data: every sample the filters give must stay as it was, for flat and
// shaped settings, a slider moved while playing, a volume below full, mono and
// a rate at which the top bands cannot be filtered.
//
// To make the reference anew (only when the sound is meant to change), run
// this test with TUNEMILL_WRITE_EQUALIZER_REFERENCE=1.

#include "platform/devices/EqualizerBands.h"
#include "platform/devices/OutputProcessor.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr int Frames = 4096;

using Gains = std::array<float, EqualizerBands::Count>;

struct Setting {
    const char* name;
    int rate;
    int channels;
    bool enabled;
    Gains gains;
    int volume;
    // Moved to after the first third of the input, as a slider during playback.
    bool moves;
    Gains movedTo;
    int movedVolume = -1;  // -1: the volume stays
};

const Gains Flat{};
const Gains Smile{9, 7, 4, 1, -2, -4, -6, -3, 0, 3, 6, 8};
const Gains AllUp{12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
const Gains Scoop{-12, -9.5f, -4, 0, 2.5f, 5, 5, 2.5f, 0, -4, -9.5f, -12};
const Gains OddSteps{0.3f, 0, -0.7f, 1.1f, 0, 0, 11.9f, -11.9f, 0.05f, 0, 4.4f, -0.25f};

const Setting Settings[] = {
    {"flat, on", 44100, 2, true, Flat, 65535, false, Flat},
    {"shaped, off", 44100, 2, false, Smile, 65535, false, Flat},
    {"smile", 44100, 2, true, Smile, 65535, false, Flat},
    {"all up", 44100, 2, true, AllUp, 65535, false, Flat},
    {"scoop", 48000, 2, true, Scoop, 65535, false, Flat},
    {"odd steps", 44100, 2, true, OddSteps, 65535, false, Flat},
    {"flat to smile while playing", 44100, 2, true, Flat, 65535, true, Smile},
    {"smile to scoop while playing", 44100, 2, true, Smile, 65535, true, Scoop},
    {"smile at a lower volume", 44100, 2, true, Smile, 23000, false, Flat},
    {"mono smile", 22050, 1, true, Smile, 65535, false, Flat},
    {"smile at 8 kHz", 8000, 2, true, Smile, 65535, false, Flat},
    {"volume turned down while playing", 44100, 2, true, Scoop, 65535, true, Scoop, 20000},
    {"volume and bands moved while playing", 44100, 2, true, Flat, 30000, true, AllUp, 65535},
};

// Noise from a fixed generator over a low tone, loud enough that the boosts clip.
std::vector<int16_t> Input(int channels)
{
    std::vector<int16_t> samples(static_cast<size_t>(Frames) * channels);
    uint32_t seed = 12345;
    for (size_t i = 0; i < samples.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double noise = static_cast<int32_t>(seed >> 16) - 32768;
        const double tone = 9000 * std::sin(2 * std::numbers::pi * 110.0 * double(i / channels) / 44100.0);
        samples[i] = static_cast<int16_t>(std::clamp(noise * 0.4 + tone, -32768.0, 32767.0));
    }
    return samples;
}

std::vector<int16_t> Output(const Setting& s)
{
    OutputProcessor p;
    p.setEqualizerEnabled(s.enabled);
    p.setBandGains(s.gains);
    p.setVolume(s.volume);
    p.setFormat(s.rate, s.channels);
    std::vector<int16_t> samples = Input(s.channels);
    // Uneven pieces, as a device asks for them.
    int64_t at = 0;
    const int64_t pieces[] = {1, 63, 64, 65, 1000, 200, 441, 7};
    size_t piece = 0;
    bool moved = false;
    while (at < Frames) {
        if (s.moves && !moved && at >= Frames / 3) {
            p.setBandGains(s.movedTo);
            if (s.movedVolume >= 0)
                p.setVolume(s.movedVolume);
            moved = true;
        }
        const int64_t n = std::min<int64_t>(pieces[piece++ % std::size(pieces)], Frames - at);
        p.process(samples.data() + at * s.channels, n);
        at += n;
    }
    return samples;
}

QString ReferencePath()
{
    return QStringLiteral(TUNEMILL_TEST_DATA "/equalizer/reference.pcm");
}

}

TEST(EqualizerReference, EverySettingGivesTheSamplesOfTheReference)
{
    QByteArray all;
    std::vector<std::vector<int16_t>> outputs;
    for (const Setting& s : Settings) {
        outputs.push_back(Output(s));
        all.append(reinterpret_cast<const char*>(outputs.back().data()),
                   qsizetype(outputs.back().size() * sizeof(int16_t)));
    }
    if (std::getenv("TUNEMILL_WRITE_EQUALIZER_REFERENCE")) {
        QFile out(ReferencePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(all), all.size());
        GTEST_SKIP() << "reference written";
    }
    QFile in(ReferencePath());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << ReferencePath().toStdString();
    const QByteArray reference = in.readAll();
    ASSERT_EQ(reference.size(), all.size());
    qsizetype offset = 0;
    for (size_t c = 0; c < outputs.size(); ++c) {
        const std::vector<int16_t>& got = outputs[c];
        const auto* want = reinterpret_cast<const int16_t*>(reference.constData() + offset);
        size_t differing = 0, first = got.size();
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && differing++ == 0)
                first = i;
        EXPECT_EQ(differing, 0u) << Settings[c].name << ": first at sample " << first;
        offset += qsizetype(got.size() * sizeof(int16_t));
    }
}
