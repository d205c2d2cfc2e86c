/*
 * Answers, for each output family, which family a file name belongs to, what a new writer starts
 * with, whether a setting can be encoded, how it is described, and which encoder writes it.
 * OutputFormat is a variant with one alternative per family, and RefusalOf, DescribeOutput and
 * MakeEncoder each visit it with one lambda per alternative. Most refusals and encoders come from
 * the codec module, WMA and G.72x encoders from the FFmpeg module, each loaded through a call that
 * reports why it failed; that reason becomes the refusal text or lands in *why. FamilyOf relies on
 * the variant's alternatives standing in the order of OutputFamily.
 */
#include "platform/audio/OutputFormats.h"

#include "platform/audio/CodecModule.h"
#include "platform/audio/FfmpegModule.h"
#include "platform/audio/G72xEncoder.h"
#include "platform/audio/HeaderlessFormats.h"
#include "platform/audio/LameEncoder.h"
#include "platform/audio/TwolameEncoder.h"
#include "platform/audio/VorbisEncoder.h"
#include "platform/audio/WmaProfiles.h"

#include <QFileInfo>

#include <sndfile.h>  // its constants only

namespace {

// Merges the lambdas into one visitor; std::visit rejects at compile time a visitor that misses an
// alternative, and needs every lambda to return one type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Clang 14 does not yet deduce an aggregate's template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

struct ExtensionFamily {
    const char* extension;
    OutputFamily family;
};

// Several extensions share a family: raw and pcm give RAW; g721, g723 and g726 give G.72x.
constexpr ExtensionFamily kExtensions[] = {
    {"wav", OutputFamily::Wav},   {"mp3", OutputFamily::Mp3},   {"mp2", OutputFamily::Mp2},
    {"ogg", OutputFamily::OggVorbis}, {"wma", OutputFamily::Wma}, {"vox", OutputFamily::Vox},
    {"raw", OutputFamily::Raw},   {"pcm", OutputFamily::Raw},   {"g721", OutputFamily::G72x},
    {"g723", OutputFamily::G72x}, {"g726", OutputFamily::G72x},
};

bool InRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}

AudioCodec WavCodec(int sndfileFormat)
{
    // Only the subtype bits count; float and double both report PcmFloat, and every unlisted
    // subtype, the integer PCM widths among them, reports Pcm.
    switch (sndfileFormat & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_IMA_ADPCM: return AudioCodec::ImaAdpcm;
    case SF_FORMAT_MS_ADPCM: return AudioCodec::MsAdpcm;
    case SF_FORMAT_GSM610: return AudioCodec::Gsm610;
    case SF_FORMAT_G721_32: return AudioCodec::G721;
    case SF_FORMAT_ALAW: return AudioCodec::ALaw;
    case SF_FORMAT_ULAW: return AudioCodec::MuLaw;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE: return AudioCodec::PcmFloat;
    default: return AudioCodec::Pcm;
    }
}

}

int WavSubtypeBits(int sndfileFormat)
{
    // E.g. SF_FORMAT_WAV | SF_FORMAT_PCM_24 gives 24; PCM 16 and any unlisted subtype fall to 16.
    switch (sndfileFormat & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_ULAW: return 8;
    case SF_FORMAT_PCM_24: return 24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 32;
    case SF_FORMAT_DOUBLE: return 64;
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
    case SF_FORMAT_G721_32: return 4;
    case SF_FORMAT_GSM610: return 0;
    default: return 16;
    }
}

namespace {

int RawSndfileFormat(int compression)
{
    // Compression 2 is A-law, 3 mu-law; any other value gives PCM 16 bit.
    return SF_FORMAT_RAW | (compression == 2 ? SF_FORMAT_ALAW : compression == 3 ? SF_FORMAT_ULAW : SF_FORMAT_PCM_16);
}

QString RefuseWav(const WavOutput& f)
{
    // No format at all: the template a WAV format was to be taken from was
    // not a WAV file.
    if (f.sndfileFormat == 0)
        return "The format template is not a WAV file";
    const int subtype = f.sndfileFormat & SF_FORMAT_SUBMASK;
    // Codec-specific checks come before the general one so the text names the codec: GSM 6.10 at
    // 44,100 Hz gets the GSM message, not the WAV one. The module is loaded only for a setting
    // these checks pass, and libsndfile then judges the full format.
    if (subtype == SF_FORMAT_GSM610 && (f.sampleRate != 8000 || f.channels != 1))
        return "GSM 6.10 is mono at 8,000 Hz";
    if (subtype == SF_FORMAT_G721_32 && (f.sampleRate != 8000 || f.channels != 1))
        return "DSP is mono at 8,000 Hz";
    if (subtype == SF_FORMAT_IMA_ADPCM && !InRange(f.sampleRate, 4000, 96000))
        return "IMA ADPCM does not carry this rate";
    if (!InRange(f.sampleRate, 1000, 192000) || !InRange(f.channels, 1, 2))
        return "WAV does not carry this rate or channel count";
    QString why;
    const CodecModuleEntries* module = CodecModule(&why);
    if (!module)
        return why;
    if (!module->sndfileWrites(f.sndfileFormat, f.sampleRate, f.channels))
        return "libsndfile does not write this WAV format";
    return {};
}

// The refusal of the codec module's encoder, or why the module is missing.
template <class Ask>
QString CodecRefusal(Ask ask)
{
    // A module that cannot load counts as a refusal, its load reason being the text.
    QString why;
    const CodecModuleEntries* module = CodecModule(&why);
    return module ? ask(*module) : why;
}

// The codec module's encoder, or none with the reason in *why.
template <class Make>
std::unique_ptr<AudioEncoder> CodecEncoder(QString* why, Make make)
{
    // make is called only when the module loaded; otherwise the result is null and the reason
    // comes from CodecModule.
    const CodecModuleEntries* module = CodecModule(why);
    return module ? make(*module) : nullptr;
}

}

int PcmWavSubtype(int bits)
{
    // E.g. 12 gives 0.
    switch (bits) {
    case 8: return SF_FORMAT_PCM_U8;
    case 16: return SF_FORMAT_PCM_16;
    case 24: return SF_FORMAT_PCM_24;
    case 32: return SF_FORMAT_PCM_32;
    default: return 0;
    }
}

std::optional<OutputFamily> FamilyForFileName(const QString& fileName)
{
    // suffix() takes what follows the last dot, so "mix.final.MP3" gives MP3 and a name with no
    // dot gives nothing.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const ExtensionFamily& e : kExtensions)
        if (suffix == QLatin1String(e.extension))
            return e.family;
    return std::nullopt;
}

OutputFamily FamilyOf(const OutputFormat& format)
{
    // The variant index is cast straight to the enum: WavOutput is index 0 and Wav, G72xOutput
    // index 7 and G72x, so reordering either list alone yields wrong families.
    return static_cast<OutputFamily>(format.index());
}

OutputFormat DefaultOutput(OutputFamily family)
{
    // The headerless families start from the parameters the reader assumes.
    const HeaderlessFormat vox = *HeaderlessFormatForExtension(".vox");
    const HeaderlessFormat raw = *HeaderlessFormatForExtension(".raw");
    const HeaderlessFormat g721 = *HeaderlessFormatForExtension(".g721");
    switch (family) {
    case OutputFamily::Wav: return WavOutput{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2};
    case OutputFamily::Mp3: return Mp3Output{MP3LameSettings{}};
    case OutputFamily::Mp2: return Mp2Output{44100, 192, 2};
    // Ogg starts in bit-rate mode (quality -1) at 128 kbit/s nominal, with no minimum or maximum.
    case OutputFamily::OggVorbis: return OggOutput{44100, 2, 128, 0, 0, -1};
    case OutputFamily::Wma: return WmaOutput{39};
    case OutputFamily::Vox: return VoxOutput{vox.sampleRate};
    // Compression 1 is PCM 16 bit; rate and channels come from the headerless table.
    case OutputFamily::Raw: return RawOutput{1, raw.sampleRate, raw.channels};
    case OutputFamily::G72x: return G72xOutput{AudioCodec::G721, g721.sampleRate, g721.bitsPerSample};
    }
    // Reached only by a value outside the enum; it gives the WAV default.
    return WavOutput{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2};
}

QString RefusalOf(const OutputFormat& format)
{
    // Empty means accepted. WMA, VOX, RAW and G.72x are judged here without loading any module;
    // WAV, MP3, MP2 and Ogg ask the codec module.
    return std::visit(Overloaded{
        [](const WavOutput& f) { return RefuseWav(f); },
        [](const Mp3Output& f) { return CodecRefusal([&](const CodecModuleEntries& m) { return m.lameRefusal(f.lame); }); },
        [](const Mp2Output& f) {
            return CodecRefusal([&](const CodecModuleEntries& m) { return m.twolameRefusal(f.sampleRate, f.kbps, f.mode); });
        },
        [](const OggOutput& f) { return CodecRefusal([&](const CodecModuleEntries& m) { return m.vorbisRefusal(f); }); },
        [](const WmaOutput& f) {
            return WmaProfileAt(f.profile) ? QString() : QString("No WMA profile %1").arg(f.profile);
        },
        [](const VoxOutput& f) {
            return InRange(f.sampleRate, 4000, 48000) ? QString() : QString("VOX does not carry %1 Hz").arg(f.sampleRate);
        },
        [](const RawOutput& f) {
            if (!InRange(f.compression, 1, 3) || !InRange(f.sampleRate, 1000, 192000) || !InRange(f.channels, 1, 2))
                return QString("RAW does not carry this format");
            return QString();
        },
        [](const G72xOutput& f) {
            // Serves checks rate and width alone and needs no module.
            return G72xEncoder::Serves(f.sampleRate, f.bits) ? QString()
                                                             : QString("G.72x is mono at 8,000 Hz, 2 to 5 bits");
        },
    }, format);
}

AudioFormatInfo DescribeOutput(const OutputFormat& format)
{
    return std::visit(Overloaded{
        [](const WavOutput& f) {
            AudioFormatInfo info;
            info.codec = WavCodec(f.sndfileFormat);
            info.sampleRate = f.sampleRate;
            info.channels = f.channels;
            info.bitsPerSample = WavSubtypeBits(f.sndfileFormat);
            return info;
        },
        [](const Mp3Output& f) { return LameEncoder::Describe(f.lame); },
        [](const Mp2Output& f) { return TwolameEncoder::Describe(f.sampleRate, f.kbps, f.mode); },
        [](const OggOutput& f) { return VorbisEncoder::Describe(f); },
        [](const WmaOutput& f) {
            AudioFormatInfo info;
            info.codec = AudioCodec::Wma;
            info.codecVersion = 2;
            // A profile number not in the table leaves only codec and version set; rate, channels
            // and bit rate keep AudioFormatInfo's defaults.
            if (const auto p = WmaProfileAt(f.profile)) {
                info.sampleRate = p->sampleRate;
                info.channels = p->channels;
                // Profiles hold kbit/s, the info bit/s: 128 becomes 128,000.
                info.bitRate = p->kbps * 1000;
            }
            return info;
        },
        [](const VoxOutput& f) {
            AudioFormatInfo info;
            info.codec = AudioCodec::OkiAdpcm;
            info.sampleRate = f.sampleRate;
            info.channels = 1;
            info.bitsPerSample = 4;
            return info;
        },
        [](const RawOutput& f) {
            AudioFormatInfo info;
            info.codec = f.compression == 2 ? AudioCodec::ALaw : f.compression == 3 ? AudioCodec::MuLaw : AudioCodec::Pcm;
            info.sampleRate = f.sampleRate;
            info.channels = f.channels;
            // Compression 1, PCM, is 16 bit; any other value, A-law or mu-law, 8.
            info.bitsPerSample = f.compression == 1 ? 16 : 8;
            return info;
        },
        [](const G72xOutput& f) {
            AudioFormatInfo info;
            info.codec = f.codec;
            info.sampleRate = f.sampleRate;
            info.channels = 1;
            info.bitsPerSample = f.bits;
            // G.72x has a fixed bit rate of width times rate: 4 bits at 8,000 Hz give 32,000
            // bit/s.
            info.bitRate = f.bits * f.sampleRate;
            return info;
        },
    }, format);
}

std::unique_ptr<AudioEncoder> MakeEncoder(const OutputFormat& format, QString* why)
{
    using Codecs = const CodecModuleEntries&;
    return std::visit(Overloaded{
        [why](const WavOutput& f) {
            return CodecEncoder(why, [&](Codecs m) { return m.sndfileEncoder(f.sndfileFormat, f.sampleRate, f.channels); });
        },
        [why](const Mp3Output& f) { return CodecEncoder(why, [&](Codecs m) { return m.lameEncoder(f.lame); }); },
        [why](const Mp2Output& f) {
            return CodecEncoder(why, [&](Codecs m) { return m.twolameEncoder(f.sampleRate, f.kbps, f.mode); });
        },
        [why](const OggOutput& f) { return CodecEncoder(why, [&](Codecs m) { return m.vorbisEncoder(f); }); },
        [why](const WmaOutput& f) -> std::unique_ptr<AudioEncoder> {
            // The explicit return type gives this lambda the same type as the others, which
            // std::visit requires, since its conditional has a nullptr branch.
            const auto profile = WmaProfileAt(f.profile);
            const FfmpegModuleEntries* module = FfmpegModule(why);
            // No encoder comes back for a profile not in the table or when the FFmpeg module
            // cannot load.
            return profile && module ? module->wmaEncoder(*profile) : nullptr;
        },
        [why](const VoxOutput& f) {
            // VOX ADPCM goes into a raw container and is always mono.
            return CodecEncoder(why, [&](Codecs m) { return m.sndfileEncoder(SF_FORMAT_RAW | SF_FORMAT_VOX_ADPCM, f.sampleRate, 1); });
        },
        [why](const RawOutput& f) {
            return CodecEncoder(why, [&](Codecs m) {
                return m.sndfileEncoder(RawSndfileFormat(f.compression), f.sampleRate, f.channels);
            });
        },
        [why](const G72xOutput& f) -> std::unique_ptr<AudioEncoder> {
            const FfmpegModuleEntries* module = FfmpegModule(why);
            return module ? module->g72xEncoder(f.sampleRate, f.bits) : nullptr;
        },
    }, format);
}
