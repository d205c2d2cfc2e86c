// The audio reader over any file: opened under one of the program's input
// extensions (the first byte chooses it), read through, and sought in; and
// the WAV chunk reading that the file information does besides.
//
// Corpus files start with that byte: tests/fuzz/corpus/audio_probe/<ext>.* holds
// small valid files of each type behind it.

#include "platform/audio/FfmpegReader.h"
#include "platform/audio/RiffCueChunks.h"

// The decoder itself, as the loadable FFmpeg module offers it: the fuzz
// build links the decoder's sources directly instead of loading the module.
std::unique_ptr<FfmpegReader> OpenFfmpegDecoder(const QString& path, QString* error);

#include <QFile>
#include <QTemporaryDir>

extern "C" {
#include <libavutil/log.h>
}

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

const char* const kExtensions[] = {"wav", "mp3", "mp2", "ogg", "wma", "vox", "raw", "pcm", "gsm",
                                   "g721", "g723", "g726", "mpc", "dss", "aac", "avi", "adpcm"};
// Enough to pass the header of any input and a few seconds of its sound,
// while a file that claims hours stays quick.
constexpr int64_t kMostFramesRead = 4 * 48000;

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    static QTemporaryDir folder;
    av_log_set_level(AV_LOG_QUIET);
    const char* extension = kExtensions[data[0] % std::size(kExtensions)];
    const QString path = folder.filePath(QStringLiteral("input.") + extension);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data + 1), static_cast<qint64>(size - 1));
    }
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            ReadCuePoints(file);
            RiffDataEnd(file);
        }
    }
    std::unique_ptr<FfmpegReader> reader = OpenFfmpegDecoder(path, nullptr);
    if (!reader)
        return 0;
    std::vector<int16_t> samples;
    int64_t read = 0;
    while (read < kMostFramesRead) {
        samples.clear();
        const int got = reader->read(4096, samples);
        if (got == 0)
            break;
        if (samples.size() != size_t(got) * size_t(reader->channels()))
            __builtin_trap();
        read += got;
    }
    const int64_t length = reader->length();
    if (length < 0)
        __builtin_trap();
    for (const int64_t target : {length / 2, int64_t(0), length, length + 1000}) {
        const int64_t reached = reader->seek(target);
        if (reached < 0 || reached > reader->length())
            __builtin_trap();
        samples.clear();
        reader->read(1024, samples);
    }
    return 0;
}
