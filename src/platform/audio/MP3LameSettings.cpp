/*
 * Fills MP3LameSettings from presets and from LAME command-line text, and pulls every member back
 * into the domains the header lists. ApplyCommandLine splits the text into words, and an
 * OptionWords cursor walks them: each option word is looked up in kCommandOptions, whose handler
 * may take the following words as its arguments, and words that are no option are passed over.
 * Presets 1 to 10 copy a bundle from kPresetBundles; preset 11 and the alt presets ask the codec
 * module for libmp3lame's own values and leave the settings as they are when the module or the
 * preset is unavailable. clampToDomains runs last, so handlers may store raw values.
 */
#include "platform/audio/MP3LameSettings.h"

#include "platform/audio/CodecModule.h"

#include <lame/lame.h>  // its constants only: LAME itself is called in the codec module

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

// Picks the rate at the least distance from hz: for 10,000 Hz the distances are 2,000 to 8,000 and
// 1,025 to 11,025, giving 11,025, while 14,000 lies 2,000 from both 12,000 and 16,000 and gives
// 12,000, the first found in this ascending table. Anything above 48,000 gives 48,000 and anything
// below 8,000 gives 8,000.
int NearestMpegRate(int hz)
{
    return *std::min_element(kMpegRates.begin(), kMpegRates.end(),
        [hz](int a, int b) { return std::abs(a - hz) < std::abs(b - hz); });
}

// Turns libmp3lame's vbr_mode into the VBRMethod index the dialogs use; every mode not named here
// becomes 3.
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

// Frequency snaps to the nearest MPEG rate instead of being clamped, so 44,000 becomes 44,100. The
// filter frequencies get only an upper bound, which keeps a negative value (the encoder chooses)
// as it is; the other members are clamped at both ends, e.g. a Bitrate of 400 becomes 320.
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
    // A bundle replaces rate, channels, channel mode, bit rate and both filters and forces a
    // constant bit rate; Quality, the VBR quality and the flags keep their values. Preset 1 gives
    // 8,000 Hz mono at 16 kbit/s with a 125 to 3,400 Hz band.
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
    // When the module cannot load or has no such preset, nothing changes; otherwise only the VBR
    // method and quality come from libmp3lame and the output becomes joint stereo, so rate, bit
    // rate and filters stay.
    const CodecModuleEntries* module = CodecModule();
    const std::optional<LamePresetValues> lame = module ? module->lamePreset(R3MIX) : std::nullopt;
    if (!lame)
        return;
    VBRMethod = MethodFromLame(vbr_mode(lame->vbrMode));
    VBRQuality = static_cast<int16_t>(std::clamp(lame->vbrQuality, 0, 9));
    Channels = 2;
    ChannelMode = 2;
}

void MP3LameSettings::ApplyAltPreset(int preset)
{
    if (preset < 1 || preset > static_cast<int>(kAltPresets.size()))
        return;
    const CodecModuleEntries* module = CodecModule();
    const std::optional<LamePresetValues> lame = module ? module->lamePreset(kAltPresets[preset - 1]) : std::nullopt;
    if (!lame)
        return;
    VBRMethod = MethodFromLame(vbr_mode(lame->vbrMode));
    // LAME's bit rate is taken only for a constant-bit-rate preset; after a VBR one, Bitrate keeps
    // its value.
    if (VBRMethod == -1)
        Bitrate = std::clamp(lame->bitrate, 8, 320);
    VBRQuality = static_cast<int16_t>(std::clamp(lame->vbrQuality, 0, 9));
    Channels = 2;
    ChannelMode = 2;
}

namespace {

// The words after an option, taken as the option reads them.
class OptionWords {
public:
    // Keeps a reference to the list, which must outlive this object; in ApplyCommandLine it is a
    // local that does. option() and the handlers share one cursor, so each word is read either as
    // an option or as an argument, never both.
    explicit OptionWords(const QStringList& words) : words_(words) {}

    // The next option word, or nothing at the end.
    const QString* option() { return at_ < words_.size() ? &words_[at_++] : nullptr; }
    // The next word as a finite number, taken; nothing (the word left for
    // the next option) when it is none.
    std::optional<double> number()
    {
        if (at_ >= words_.size())
            return std::nullopt;
        bool ok = false;
        const double value = words_[at_].toDouble(&ok);
        // A word that is no number, or is infinite or NaN, stays unread, so in "-b --cbr" the
        // --cbr is still read as an option and -b changes nothing.
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        ++at_;
        return value;
    }
    // The next word in lower case, taken; nothing at the end.
    std::optional<QString> word()
    {
        if (at_ >= words_.size())
            return std::nullopt;
        return words_[at_++].toLower();
    }

private:
    const QStringList& words_;
    qsizetype at_ = 0;
};

int Rounded(double v)
{
    // Clamping to plus or minus a million first keeps the conversion to int in range; nearbyint
    // rounds in the current mode, by default to the nearest even value, so 127.5 and 128.5 both
    // give 128.
    return static_cast<int>(std::nearbyint(std::clamp(v, -1.0e6, 1.0e6)));
}

int16_t Clamped(double v, int low, int high)
{
    // Rounds, then clamps: -q 2.6 gives 3 and -q 12 gives 9.
    return static_cast<int16_t>(std::clamp(Rounded(v), low, high));
}

// LAME takes frequencies in kHz; a value above 1,000 is read as Hz already.
int Hertz(double v)
{
    // --lowpass 16 gives 16,000 and --lowpass 19000 stays 19,000; exactly 1,000 counts as kHz and
    // gives 1,000,000, which clampToDomains later cuts to 48,000.
    return Rounded(v > 1000.0 ? v : v * 1000.0);
}

void ChannelsFromWord(MP3LameSettings& s, const QString& m)
{
    // The index in this list plus one is the ChannelMode, so "j" gives 2, joint stereo; "m" sets
    // mono and leaves ChannelMode, and an unknown word, already taken by -m, changes nothing.
    static const QStringList stereoModes = {"s", "j", "f", "d"};  // ChannelMode 1 ... 4
    if (m == "m")
        s.Channels = 1;
    else if (const qsizetype k = stereoModes.indexOf(m); k >= 0) {
        s.Channels = 2;
        s.ChannelMode = static_cast<int16_t>(k + 1);
    }
}

void EmphasisFromWord(MP3LameSettings& s, const QString& e)
{
    // The list index is the Emphasis value; "5" is matched as a word here, not read as a number.
    static const QStringList emphases = {"n", "5", "c"};  // Emphasis 0 ... 2
    if (const qsizetype k = emphases.indexOf(e); k >= 0)
        s.Emphasis = static_cast<int32_t>(k);
}

// --preset NAME, "fast NAME", "cbr N" or a bare ABR bit rate.
void PresetFromWords(MP3LameSettings& s, OptionWords& words)
{
    std::optional<QString> name = words.word();
    if (!name)
        return;
    // The next word is joined with one space, so "fast extreme" matches the third alternative name
    // and calls ApplyAltPreset(3).
    if (*name == "fast" || *name == "cbr")
        if (const std::optional<QString> second = words.word())
            *name += ' ' + *second;
    static const QStringList presetNames = {"phone", "sw", "am", "fm", "voice", "radio",
        "tape", "hifi", "cd", "studio", "r3mix"};
    static const QStringList altNames = {"fast standard", "standard", "fast extreme", "extreme", "insane"};
    bool isNumber = false;
    const int bitrate = name->toInt(&isNumber);
    // Names are tried before numbers; a whole number, as in --preset 192, selects ABR at 192
    // kbit/s.
    if (const qsizetype p = presetNames.indexOf(*name); p >= 0)
        s.ApplyPreset(static_cast<int>(p) + 1);
    else if (const qsizetype a = altNames.indexOf(*name); a >= 0)
        s.ApplyAltPreset(static_cast<int>(a) + 1);
    else if (isNumber) {
        s.VBRMethod = 4;
        s.ABRBitrate = static_cast<int16_t>(std::clamp(bitrate, 0, 320));
    }
}

using S = MP3LameSettings;
using W = OptionWords;

// Names are compared whole and with letter case, so -b and -B are different options; apply gets
// the cursor placed after the option word.
struct CommandOption {
    const char* name;
    void (*apply)(S&, W&);
};

// The LAME options the settings read, each with what it sets.
const CommandOption kCommandOptions[] = {
    {"-b", [](S& s, W& w) { if (auto n = w.number()) s.Bitrate = Rounded(*n); }},
    {"-B", [](S& s, W& w) { if (auto n = w.number()) s.MaxVBRBitrate = Rounded(*n); }},
    {"-q", [](S& s, W& w) { if (auto n = w.number()) s.Quality = Clamped(*n, 0, 9); }},
    {"-h", [](S& s, W&) { s.Quality = 2; }},
    {"-f", [](S& s, W&) { s.Quality = 7; }},
    {"-V", [](S& s, W& w) {
        if (auto n = w.number()) {
            s.VBRQuality = Clamped(*n, 0, 9);
            // A number after -V switches to method 0 only from constant or ABR, so an earlier
            // --vbr-old or --vbr-new is kept; as options run in order, "-V 2 --abr 128" ends in
            // ABR while "--abr 128 -V 2" ends in method 0.
            if (s.VBRMethod == -1 || s.VBRMethod == 4)
                s.VBRMethod = 0;
        }
    }},
    {"-v", [](S& s, W&) { s.VBRMethod = 0; }},
    {"--vbr", [](S& s, W&) { s.VBRMethod = 0; }},
    {"--vbr-old", [](S& s, W&) { s.VBRMethod = 1; }},
    {"--vbr-new", [](S& s, W&) { s.VBRMethod = 2; }},
    {"--vbr-mtrh", [](S& s, W&) { s.VBRMethod = 3; }},
    {"--abr", [](S& s, W& w) {
        if (auto n = w.number()) {
            s.VBRMethod = 4;
            s.ABRBitrate = Clamped(*n, 0, 320);
        }
    }},
    {"--cbr", [](S& s, W&) { s.VBRMethod = -1; }},
    {"-m", [](S& s, W& w) { if (auto m = w.word()) ChannelsFromWord(s, *m); }},
    {"-a", [](S& s, W&) { s.Channels = 1; }},
    {"--resample", [](S& s, W& w) { if (auto n = w.number()) s.Frequency = Hertz(*n); }},
    {"--highpass", [](S& s, W& w) { if (auto n = w.number()) s.HighpassFrequency = std::max(0, Hertz(*n)); }},
    {"--highpass-width", [](S& s, W& w) { if (auto n = w.number()) s.HighpassWidth = Hertz(*n); }},
    {"--lowpass", [](S& s, W& w) { if (auto n = w.number()) s.LowpassFrequency = std::max(0, Hertz(*n)); }},
    {"--lowpass-width", [](S& s, W& w) { if (auto n = w.number()) s.LowpassWidth = Hertz(*n); }},
    {"--athonly", [](S& s, W&) { s.ATHControl = 1; }},
    {"--noath", [](S& s, W&) { s.ATHControl = 2; }},
    {"--athshort", [](S& s, W&) { s.ATHControl = 3; }},
    {"-e", [](S& s, W& w) { if (auto e = w.word()) EmphasisFromWord(s, *e); }},
    {"-t", [](S& s, W&) { s.WriteVBRHeader = false; }},
    {"-F", [](S& s, W&) { s.EnforceMinBitrate = true; }},
    {"-p", [](S& s, W&) { s.ErrorProtection = true; }},
    {"-d", [](S& s, W&) { s.DifferentBlockTypes = true; }},
    {"--nores", [](S& s, W&) { s.BitReservoir = false; }},
    {"--noshort", [](S& s, W&) { s.ShortBlocks = false; }},
    {"--short", [](S& s, W&) { s.ShortBlocks = true; }},
    {"--strictly-enforce-ISO", [](S& s, W&) { s.ISOCompliance = true; }},
    {"--r3mix", [](S& s, W&) { s.ApplyPreset(11); }},
    {"--preset", PresetFromWords},
    {"--alt-preset", PresetFromWords},
};

}

void MP3LameSettings::ApplyCommandLine(const QString& text)
{
    const QStringList split = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    OptionWords words(split);
    // Options apply left to right, a later one overriding an earlier; members no option names keep
    // their current values rather than returning to defaults.
    while (const QString* w = words.option()) {
        const auto option = std::find_if(std::begin(kCommandOptions), std::end(kCommandOptions),
                                         [w](const CommandOption& o) { return *w == QLatin1StringView(o.name); });
        if (option != std::end(kCommandOptions))
            option->apply(*this, words);
    }
    // E.g. "-b 999" ends at 320 kbit/s and "--resample 44", read as 44,000 Hz, ends at 44,100.
    clampToDomains();
}
