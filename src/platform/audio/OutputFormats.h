#pragma once
// The output formats of the writer, one setting per family, and the rule that
// picks a family for a file name. Every family's setting is checked against
// its encoder when it is set, so a refused setting never reaches CreateFile.
//
// | family | setters                         | encoder            | carries                                   | default of a new writer |
// |--------|---------------------------------|--------------------|-------------------------------------------|-------------------------|
// | WAV    | PCM, PCMFreq, ADPCM, GSM, DSP,  | libsndfile         | PCM 8/16/24/32 bit, 1-2 ch, 1,000-192,000 Hz;| PCM 16 bit, 44,100 Hz, 2 ch |
// |        | FromFile, FromMenu              |                    | IMA ADPCM 1-2 ch, 4,000-96,000 Hz;        |                         |
// |        |                                 |                    | GSM 6.10 mono 8,000 Hz; DSP: G.721 mono 8,000 Hz; |                 |
// |        |                                 |                    | template: what libsndfile writes of it    |                         |
// | MP3    | MP3, MP3Lame                    | LAME               | 8,000-48,000 Hz (the nine MPEG rates), 1-2 ch; constant bit rates valid for the rate's MPEG version | new MP3LameSettings: 44,100 Hz, 128 kbps, joint stereo |
// | MP2    | MP2                             | twolame            | 16,000-48,000 Hz (MPEG 1 and 2 rates), layer 2 bit rates of the rate's version | 44,100 Hz, 192 kbps, stereo |
// | Ogg    | OggVorbis                       | libvorbis          | what vorbisenc accepts for rate, channels and bit rates or quality | 44,100 Hz, 2 ch, 128 kbps nominal |
// | WMA    | WMA                             | FFmpeg wmav2, ASF  | the 52 profiles of WmaProfiles.h          | profile 39 (44,100 Hz, 2 ch, 128 kbps) |
// | VOX    | VOX                             | libsndfile         | OKI ADPCM mono, 4,000-48,000 Hz           | 8,000 Hz (headerless table) |
// | RAW    | RAW                             | libsndfile         | PCM 16 bit, A-law, mu-law; 1-2 ch, 1,000-192,000 Hz | PCM 16 bit, 44,100 Hz, 2 ch (headerless table) |
// | G.72x  | G721, G723, G726                | FFmpeg g726le      | mono 8,000 Hz; G.721 4 bits, G.723 3 or 5, G.726 2-5 | G.721 4 bits, 8,000 Hz (headerless table) |
//
// Headerless files (VOX, RAW, G.72x) hold nothing of their format: only those
// written with the parameters of HeaderlessFormats.h read back as written.

#include "platform/audio/AudioFormatInfo.h"
#include "platform/audio/MP3LameSettings.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

class AudioEncoder;

enum class OutputFamily { Wav, Mp3, Mp2, OggVorbis, Wma, Vox, Raw, G72x };
constexpr int kOutputFamilyCount = 8;

// The family of a file name by its extension (any letter case), or nothing
// for an extension of no family.
std::optional<OutputFamily> FamilyForFileName(const QString& fileName);

struct WavOutput {
    int sndfileFormat;  // SF_FORMAT_WAV | subtype
    int sampleRate;
    int channels;
    bool operator==(const WavOutput&) const = default;
};
struct Mp3Output {
    MP3LameSettings lame;
    bool operator==(const Mp3Output&) const = default;
};
struct Mp2Output {
    int sampleRate;
    int kbps;
    int mode;  // 1 mono, 2 stereo, 3 joint, 4 forced joint, 5 dual
    bool operator==(const Mp2Output&) const = default;
};
struct OggOutput {
    int sampleRate;
    int channels;
    int nominalKbps;
    int minKbps;  // 0: unset
    int maxKbps;  // 0: unset
    int quality;  // -1 bit-rate mode; 0..1000 the quality level times 100
    bool operator==(const OggOutput&) const = default;
};
struct WmaOutput {
    int profile;
    bool operator==(const WmaOutput&) const = default;
};
struct VoxOutput {
    int sampleRate;
    bool operator==(const VoxOutput&) const = default;
};
struct RawOutput {
    int compression;  // 1 PCM 16 bit, 2 A-law, 3 mu-law
    int sampleRate;
    int channels;
    bool operator==(const RawOutput&) const = default;
};
struct G72xOutput {
    AudioCodec codec;  // G721, G723 or G726
    int sampleRate;
    int bits;
    bool operator==(const G72xOutput&) const = default;
};

using OutputFormat = std::variant<WavOutput, Mp3Output, Mp2Output, OggOutput, WmaOutput, VoxOutput, RawOutput, G72xOutput>;

OutputFamily FamilyOf(const OutputFormat& format);
// The setting of a family on a writer on which nothing was set.
OutputFormat DefaultOutput(OutputFamily family);
// Empty when the family's encoder can make the format; otherwise why not.
QString RefusalOf(const OutputFormat& format);
// What the format is, for FormatString and the current-format numbers.
AudioFormatInfo DescribeOutput(const OutputFormat& format);
// The libsndfile subtype of integer PCM of that width (8 is unsigned, as
// WAV has it), or 0 for a width WAV does not carry.
int PcmWavSubtype(int bits);
// The width of a WAV subtype's samples or codewords (0 for GSM frames).
int WavSubtypeBits(int sndfileFormat);

// The encoder that writes the format (not yet opened); none when the module
// that holds it cannot be loaded, with the loader's reason in *why.
std::unique_ptr<AudioEncoder> MakeEncoder(const OutputFormat& format, QString* why = nullptr);
