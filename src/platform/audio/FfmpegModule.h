#pragma once
// The FFmpeg back ends (the decoder behind FfmpegReader, the WMA and G.72x
// encoders, the resampler behind PcmConverter) are built as a module of
// their own, libtunemill_ffmpeg.so, that the program loads the first time it
// needs one of them. FFmpeg's packaged libraries pull in some 130 others
// (video codecs, network and disc libraries); loaded with the program they
// would cost every start-up their loading and relocation, although a start
// that plays nothing never needs them.
//
// The module is found as every module of the program is (ProgramModule.h).
// When it cannot be loaded, every entry point fails cleanly: a file does not
// open, a format cannot be written, with the loader's reason as the error.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class AudioEncoder;
class QIODevice;
class FfmpegReader;
struct WmaProfile;

// Converts interleaved 16-bit PCM between rates and channel counts.
class PcmResampler {
public:
    virtual ~PcmResampler() = default;
    // Converts frames input frames (samples null and frames 0: the tail).
    virtual std::vector<int16_t> run(const int16_t* samples, int frames) = 0;
};

// What the module offers, as one table of plain functions.
struct FfmpegModuleEntries {
    // Raised whenever a member changes (ModuleStamp.h).
    static constexpr uint32_t kLayout = 1;
    std::unique_ptr<FfmpegReader> (*openReader)(const QString& path, QString* error);
    // The same through a device the caller opened (FfmpegReader.h).
    std::unique_ptr<FfmpegReader> (*openReaderOn)(QIODevice* file, const QString& path, QString* error);
    std::unique_ptr<AudioEncoder> (*wmaEncoder)(const WmaProfile& profile);
    std::unique_ptr<AudioEncoder> (*g72xEncoder)(int sampleRate, int bits);
    // Nothing when the resampler refuses the formats.
    std::unique_ptr<PcmResampler> (*resampler)(int inRate, int inChannels, int outRate, int outChannels);
};

// The module's table, loading the module on the first call; null with the
// reason in *error when it cannot be loaded (asked again on the next call).
const FfmpegModuleEntries* FfmpegModule(QString* error = nullptr);

// True once the module is loaded (for tests of what a start-up loads).
bool FfmpegModuleLoaded();

// The module's side: the table it hands out (FfmpegModuleEntry.cpp).
extern "C" const void* tunemill_ffmpeg_entries();
