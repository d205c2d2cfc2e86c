#include "platform/audio/FfmpegModule.h"

#include "platform/audio/AudioEncoder.h"
#include "platform/audio/FfmpegReader.h"

#include "platform/modules/ProgramModule.h"

namespace {

// Files are probed on several threads at once: the first of them loads the
// module while the others wait.
ModuleOf<FfmpegModuleEntries> Module("FFmpeg", "ffmpeg");

}

const FfmpegModuleEntries* FfmpegModule(QString* error)
{
    return Module.get(error);
}

bool FfmpegModuleLoaded()
{
    return Module.loaded();
}

std::unique_ptr<FfmpegReader> FfmpegReader::open(const QString& path, QString* error)
{
    const FfmpegModuleEntries* module = FfmpegModule(error);
    return module ? module->openReader(path, error) : nullptr;
}

std::unique_ptr<FfmpegReader> FfmpegReader::open(QIODevice& file, const QString& path, QString* error)
{
    const FfmpegModuleEntries* module = FfmpegModule(error);
    return module ? module->openReaderOn(&file, path, error) : nullptr;
}
