// The codec module's entry point: the table of its encoders and of
// libsndfile's reading.

#include "platform/audio/CodecModule.h"

#include "platform/audio/LameEncoder.h"
#include "platform/audio/SndfileEncoder.h"
#include "platform/audio/TwolameEncoder.h"
#include "platform/audio/VorbisEncoder.h"
#include "platform/modules/ModuleStamp.h"

#include <QFile>

#include <lame/lame.h>

namespace {

// Asks LAME itself: a fresh encoder is given the preset, and the VBR mode, VBR quality and bitrate
// it then holds are read back before it is closed. Each call starts from its own lame_init, so no
// earlier call's settings carry over.
std::optional<LamePresetValues> LamePreset(int preset)
{
    lame_t lame = lame_init();
    // Only a failed lame_init gets here, and the caller then gets nothing instead of values.
    if (!lame)
        return std::nullopt;
    lame_set_preset(lame, preset);
    const LamePresetValues values{lame_get_VBR(lame), lame_get_VBR_q(lame), lame_get_brate(lame)};
    lame_close(lame);
    return values;
}

// Opens the file only so that libsndfile fills info from its header, then closes it at once. A
// file libsndfile cannot open yields nothing.
std::optional<SoundFileFormat> FormatOfFile(const QString& path)
{
    SF_INFO info{};
    // QFile::encodeName turns the path into the local 8-bit form that sf_open takes.
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return std::nullopt;
    sf_close(file);
    return SoundFileFormat{info.format, info.samplerate, info.channels};
}

// Owns the SNDFILE handle that OpenInput passes in and closes it when destroyed. read() returns
// what sf_readf_short gave, which is 0 at the end.
class SndfileInput : public PcmFileInput {
public:
    SndfileInput(SNDFILE* file, int channels) : file_(file), channels_(channels) {}
    ~SndfileInput() override { sf_close(file_); }
    int channels() const override { return channels_; }
    int64_t read(int16_t* samples, int64_t frames) override { return sf_readf_short(file_, samples, frames); }

private:
    SNDFILE* file_;
    int channels_;
};

std::unique_ptr<PcmFileInput> OpenInput(const QString& path, QString* error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) {
        if (error)
            *error = QString::fromUtf8(sf_strerror(nullptr));
        return nullptr;
    }
    return std::make_unique<SndfileInput>(file, info.channels);
}

// The values fill CodecModuleEntries' members by position, so their order must follow the
// struct's. The lambdas give each concrete encoder back as the AudioEncoder pointer the table's
// members return.
const CodecModuleEntries Entries{
    [](int sndfileFormat, int sampleRate, int channels) -> std::unique_ptr<AudioEncoder> {
        return std::make_unique<SndfileEncoder>(sndfileFormat, sampleRate, channels);
    },
    [](const MP3LameSettings& settings) -> std::unique_ptr<AudioEncoder> {
        return std::make_unique<LameEncoder>(settings);
    },
    [](int sampleRate, int kbps, int mode) -> std::unique_ptr<AudioEncoder> {
        return std::make_unique<TwolameEncoder>(sampleRate, kbps, mode);
    },
    [](const OggOutput& format) -> std::unique_ptr<AudioEncoder> { return std::make_unique<VorbisEncoder>(format); },
    SndfileEncoder::Writes,
    LameEncoder::Refusal,
    TwolameEncoder::Refusal,
    VorbisEncoder::Refusal,
    LamePreset,
    FormatOfFile,
    OpenInput,
};

}

// Exposes Entries as the table this module hands out (tunemill_codecs_entries in CodecModule.h).
TUNEMILL_MODULE_TABLE(codecs, Entries)
