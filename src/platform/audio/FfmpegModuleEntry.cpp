// The FFmpeg module's entry point: the table of its back ends.

#include "platform/audio/FfmpegModule.h"

#include "platform/audio/FfmpegReader.h"
#include "platform/modules/ModuleStamp.h"
#include "platform/audio/G72xEncoder.h"
#include "platform/audio/WmaEncoder.h"

// Defined in FfmpegReader.cpp, where the two decoder openers forward to FfmpegDecoder::open; the
// table below takes their addresses.
std::unique_ptr<FfmpegReader> OpenFfmpegDecoder(const QString& path, QString* error);
std::unique_ptr<FfmpegReader> OpenFfmpegDecoderOn(QIODevice* file, const QString& path, QString* error);
std::unique_ptr<PcmResampler> MakeSwrResampler(int inRate, int inChannels, int outRate, int outChannels);

namespace {

// Aggregate initialization fills the members by position, so these stay in the order
// FfmpegModuleEntries declares them. The encoder lambdas capture nothing, so each converts to the
// plain function pointer its member holds.
const FfmpegModuleEntries Entries{
    OpenFfmpegDecoder,
    OpenFfmpegDecoderOn,
    [](const WmaProfile& profile) -> std::unique_ptr<AudioEncoder> { return std::make_unique<WmaEncoder>(profile); },
    [](int sampleRate, int bits) -> std::unique_ptr<AudioEncoder> {
        return std::make_unique<G72xEncoder>(sampleRate, bits);
    },
    MakeSwrResampler,
};

}

TUNEMILL_MODULE_TABLE(ffmpeg, Entries)
