#pragma once
// The encoders built on LAME, twolame, libvorbis and libsndfile, and
// libsndfile's reading of a sound file, form a module of their own,
// libtunemill_codecs.so, loaded the first time a format of theirs is checked
// or written, or a file is read through libsndfile. What that keeps out of
// the start-up is small: PulseAudio's client library, which the start needs
// for the device count, maps libsndfile itself through libpulsecommon, and
// with it FLAC, Vorbis, vorbisenc, Opus, Ogg, mpg123 and LAME (seen with
// LD_DEBUG=files). The module saves the start libtwolame, the one library
// of its own, and the encoders' code with its relocations. Found as every
// module is (platform/modules/ProgramModule.h); when it cannot be loaded,
// each caller fails cleanly with the loader's reason.

#include "platform/audio/OutputFormats.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// What lame_set_preset sets for one of LAME's presets.
struct LamePresetValues {
    int vbrMode = 0;  // LAME's vbr_mode
    int vbrQuality = 0;
    int bitrate = 0;  // kbps
};

// The format libsndfile reads in a file: its format word, rate and channels.
struct SoundFileFormat {
    int format = 0;
    int sampleRate = 0;
    int channels = 0;
};

// A sound file's frames as interleaved 16-bit samples.
class PcmFileInput {
public:
    virtual ~PcmFileInput() = default;
    virtual int channels() const = 0;
    // Up to frames frames into samples; the number read, 0 at the end.
    virtual int64_t read(int16_t* samples, int64_t frames) = 0;
};

struct CodecModuleEntries {
    // Raised whenever a member changes (ModuleStamp.h).
    static constexpr uint32_t kLayout = 1;
    // The encoders (not yet opened).
    std::unique_ptr<AudioEncoder> (*sndfileEncoder)(int sndfileFormat, int sampleRate, int channels);
    std::unique_ptr<AudioEncoder> (*lameEncoder)(const MP3LameSettings& settings);
    std::unique_ptr<AudioEncoder> (*twolameEncoder)(int sampleRate, int kbps, int mode);
    std::unique_ptr<AudioEncoder> (*vorbisEncoder)(const OggOutput& format);
    // Whether libsndfile writes this format (format word, rate, channels).
    bool (*sndfileWrites)(int sndfileFormat, int sampleRate, int channels);
    // Empty when the encoder takes the format as it is; otherwise why not.
    QString (*lameRefusal)(const MP3LameSettings& settings);
    QString (*twolameRefusal)(int sampleRate, int kbps, int mode);
    QString (*vorbisRefusal)(const OggOutput& format);
    // Nothing when LAME cannot be set up.
    std::optional<LamePresetValues> (*lamePreset)(int preset);
    // Nothing when libsndfile reads no sound in the file.
    std::optional<SoundFileFormat> (*soundFileFormat)(const QString& path);
    // Null with libsndfile's reason in *error.
    std::unique_ptr<PcmFileInput> (*openPcmInput)(const QString& path, QString* error);
};

// The module's table, loading the module on the first call; null with the
// reason in *error when it cannot be loaded (asked again on the next call).
const CodecModuleEntries* CodecModule(QString* error = nullptr);

// True once the module is loaded (for tests of what a start-up loads).
bool CodecModuleLoaded();

// The module's side: the table it hands out (CodecModuleEntry.cpp).
extern "C" const void* tunemill_codecs_entries();
