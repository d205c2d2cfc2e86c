#include "MP3LameSettings.h"

#include <lame/lame.h>

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr std::array<int, 9> kMpegRates = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};

// Value bundles for the presets that libmp3lame no longer carries; each keeps
// the bandwidth and rate its name promises (a telephone line, short-wave and
// AM radio, FM, speech, ...), always at a constant bit rate.
struct PresetBundle {
    int frequency;
    int channels;
    int channelMode;
    int bitrate;
    int lowpass;   // Hz, -1 for the encoder's choice
    int highpass;  // Hz, -1 for none
};

// Index 1..10 of ApplyPreset; 11 (R3Mix) comes from libmp3lame itself.
constexpr std::array<PresetBundle, 10> kPresetBundles = {{
    {8000, 1, 1, 16, 3400, 125},     // Phone
    {11025, 1, 1, 24, 4500, -1},     // SW
    {16000, 1, 1, 40, 7500, -1},     // AM
    {32000, 2, 2, 112, 15000, -1},   // FM
    {24000, 1, 1, 56, 12000, -1},    // Voice
    {44100, 2, 2, 128, 15000, -1},   // Radio
    {44100, 2, 2, 128, 18000, -1},   // Tape
    {44100, 2, 2, 160, 18000, -1},   // HiFi
    {44100, 2, 1, 192, -1, -1},      // CD
    {44100, 2, 1, 256, -1, -1},      // Studio
}};

constexpr std::array<int, 5> kAltPresets = {STANDARD_FAST, STANDARD, EXTREME_FAST, EXTREME, INSANE};

int NearestMpegRate(int hz)
{
    return *std::min_element(kMpegRates.begin(), kMpegRates.end(),
        [hz](int a, int b) { return std::abs(a - hz) < std::abs(b - hz); });
}

int16_t MethodFromLame(vbr_mode mode)
{
    switch (mode) {
    case vbr_off: return -1;
    case vbr_rh: return 1;
    case vbr_abr: return 4;
    default: return 3;  // vbr_mt and vbr_mtrh are one method in libmp3lame now
    }
}

}

void MP3LameSettings::clampToDomains()
{
    Frequency = NearestMpegRate(Frequency);
    Bitrate = std::clamp(Bitrate, 8, 320);
    MaxVBRBitrate = std::clamp(MaxVBRBitrate, 8, 320);
    Channels = std::clamp<int16_t>(Channels, 1, 2);
    ChannelMode = std::clamp<int16_t>(ChannelMode, 0, 4);
    Quality = std::clamp<int16_t>(Quality, 0, 9);
    VBRMethod = std::clamp<int16_t>(VBRMethod, -1, 4);
    VBRQuality = std::clamp<int16_t>(VBRQuality, 0, 9);
    ABRBitrate = std::clamp<int16_t>(ABRBitrate, 0, 320);
    HighpassFrequency = std::min(HighpassFrequency, 48000);
    LowpassFrequency = std::min(LowpassFrequency, 48000);
    HighpassWidth = std::clamp(HighpassWidth, 0, 48000);
    LowpassWidth = std::clamp(LowpassWidth, 0, 48000);
    ATHControl = std::clamp(ATHControl, 0, 3);
    Emphasis = std::clamp(Emphasis, 0, 2);
}

void MP3LameSettings::ApplyPreset(int preset)
{
    if (preset >= 1 && preset <= static_cast<int>(kPresetBundles.size())) {
        const PresetBundle& b = kPresetBundles[preset - 1];
        Frequency = b.frequency;
        Channels = static_cast<int16_t>(b.channels);
        ChannelMode = static_cast<int16_t>(b.channelMode);
        Bitrate = b.bitrate;
        LowpassFrequency = b.lowpass;
        HighpassFrequency = b.highpass;
        VBRMethod = -1;
        return;
    }
    if (preset != 11)
        return;
    lame_t lame = lame_init();
    if (!lame)
        return;
    lame_set_preset(lame, R3MIX);
    VBRMethod = MethodFromLame(lame_get_VBR(lame));
    VBRQuality = static_cast<int16_t>(std::clamp(lame_get_VBR_q(lame), 0, 9));
    Channels = 2;
    ChannelMode = 2;
    lame_close(lame);
}

void MP3LameSettings::ApplyAltPreset(int preset)
{
    if (preset < 1 || preset > static_cast<int>(kAltPresets.size()))
        return;
    lame_t lame = lame_init();
    if (!lame)
        return;
    lame_set_preset(lame, kAltPresets[preset - 1]);
    VBRMethod = MethodFromLame(lame_get_VBR(lame));
    if (VBRMethod == -1)
        Bitrate = std::clamp(lame_get_brate(lame), 8, 320);
    VBRQuality = static_cast<int16_t>(std::clamp(lame_get_VBR_q(lame), 0, 9));
    Channels = 2;
    ChannelMode = 2;
    lame_close(lame);
}

namespace {

std::optional<double> Number(const QStringList& words, qsizetype& i)
{
    if (i + 1 >= words.size())
        return std::nullopt;
    bool ok = false;
    const double value = words[i + 1].toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    ++i;
    return value;
}

int Rounded(double v)
{
    return static_cast<int>(std::nearbyint(std::clamp(v, -1.0e6, 1.0e6)));
}

// LAME takes frequencies in kHz; a value above 1,000 is read as Hz already.
int Hertz(double v)
{
    return Rounded(v > 1000.0 ? v : v * 1000.0);
}

}

void MP3LameSettings::ApplyCommandLine(const QString& text)
{
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& w = words[i];
        std::optional<double> n;
        if (w == "-b") {
            if ((n = Number(words, i))) Bitrate = Rounded(*n);
        } else if (w == "-B") {
            if ((n = Number(words, i))) MaxVBRBitrate = Rounded(*n);
        } else if (w == "-q") {
            if ((n = Number(words, i))) Quality = static_cast<int16_t>(std::clamp(Rounded(*n), 0, 9));
        } else if (w == "-h") {
            Quality = 2;
        } else if (w == "-f") {
            Quality = 7;
        } else if (w == "-V") {
            if ((n = Number(words, i))) {
                VBRQuality = static_cast<int16_t>(std::clamp(Rounded(*n), 0, 9));
                if (VBRMethod == -1 || VBRMethod == 4)
                    VBRMethod = 0;
            }
        } else if (w == "-v" || w == "--vbr") {
            VBRMethod = 0;
        } else if (w == "--vbr-old") {
            VBRMethod = 1;
        } else if (w == "--vbr-new") {
            VBRMethod = 2;
        } else if (w == "--vbr-mtrh") {
            VBRMethod = 3;
        } else if (w == "--abr") {
            if ((n = Number(words, i))) {
                VBRMethod = 4;
                ABRBitrate = static_cast<int16_t>(std::clamp(Rounded(*n), 0, 320));
            }
        } else if (w == "--cbr") {
            VBRMethod = -1;
        } else if (w == "-m" && i + 1 < words.size()) {
            const QString m = words[++i].toLower();
            if (m == "m") Channels = 1;
            else if (m == "s") { Channels = 2; ChannelMode = 1; }
            else if (m == "j") { Channels = 2; ChannelMode = 2; }
            else if (m == "f") { Channels = 2; ChannelMode = 3; }
            else if (m == "d") { Channels = 2; ChannelMode = 4; }
        } else if (w == "-a") {
            Channels = 1;
        } else if (w == "--resample") {
            if ((n = Number(words, i))) Frequency = Hertz(*n);
        } else if (w == "--highpass") {
            if ((n = Number(words, i))) HighpassFrequency = std::max(0, Hertz(*n));
        } else if (w == "--highpass-width") {
            if ((n = Number(words, i))) HighpassWidth = Hertz(*n);
        } else if (w == "--lowpass") {
            if ((n = Number(words, i))) LowpassFrequency = std::max(0, Hertz(*n));
        } else if (w == "--lowpass-width") {
            if ((n = Number(words, i))) LowpassWidth = Hertz(*n);
        } else if (w == "--athonly") {
            ATHControl = 1;
        } else if (w == "--noath") {
            ATHControl = 2;
        } else if (w == "--athshort") {
            ATHControl = 3;
        } else if (w == "-e" && i + 1 < words.size()) {
            const QString e = words[++i].toLower();
            if (e == "n") Emphasis = 0;
            else if (e == "5") Emphasis = 1;
            else if (e == "c") Emphasis = 2;
        } else if (w == "-t") {
            WriteVBRHeader = false;
        } else if (w == "-F") {
            EnforceMinBitrate = true;
        } else if (w == "-p") {
            ErrorProtection = true;
        } else if (w == "-d") {
            DifferentBlockTypes = true;
        } else if (w == "--nores") {
            BitReservoir = false;
        } else if (w == "--noshort") {
            ShortBlocks = false;
        } else if (w == "--short") {
            ShortBlocks = true;
        } else if (w == "--strictly-enforce-ISO") {
            ISOCompliance = true;
        } else if (w == "--r3mix") {
            ApplyPreset(11);
        } else if ((w == "--preset" || w == "--alt-preset") && i + 1 < words.size()) {
            QString name = words[++i].toLower();
            if ((name == "fast" || name == "cbr") && i + 1 < words.size())
                name += ' ' + words[++i].toLower();
            static const QStringList presetNames = {"phone", "sw", "am", "fm", "voice", "radio",
                "tape", "hifi", "cd", "studio", "r3mix"};
            static const QStringList altNames = {"fast standard", "standard", "fast extreme", "extreme", "insane"};
            if (const qsizetype p = presetNames.indexOf(name); p >= 0)
                ApplyPreset(static_cast<int>(p) + 1);
            else if (const qsizetype a = altNames.indexOf(name); a >= 0)
                ApplyAltPreset(static_cast<int>(a) + 1);
            else if (bool ok = false; (name.toInt(&ok), ok)) {
                VBRMethod = 4;
                ABRBitrate = static_cast<int16_t>(std::clamp(name.toInt(), 0, 320));
            }
        }
    }
    clampToDomains();
}
