#pragma once
// Decodes one input file to interleaved 16-bit PCM at the file's own rate and
// channel count, with FFmpeg. Files with a container are demuxed by FFmpeg
// over our own file I/O (no protocol, no nested opens); headerless files are
// cut into packets here and decoded with the codec their extension names in
// HeaderlessFormats.h.

#include "AudioFormatInfo.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class FfmpegReader {
public:
    // Opens path for reading; nothing (and the reason in *error) when it is
    // not a readable audio file.
    static std::unique_ptr<FfmpegReader> open(const QString& path, QString* error);
    ~FfmpegReader();

    AudioFormatInfo format() const;
    int sampleRate() const;
    int channels() const;
    // The WAVE format tag of the codec (1 PCM, 0x55 MP3, ...); 0 when none.
    int formatTag() const;

    // Sample frames: exact once the end has been reached, an estimate from
    // the file's header before that.
    int64_t length() const;
    int64_t position() const;

    // Appends up to frames frames to out; returns the number appended (0 at
    // the end or after a decode error).
    int read(int frames, std::vector<int16_t>& out);
    // Moves to frame (clamped to 0..length) and returns the frame reached.
    int64_t seek(int64_t frame);

    struct State;
private:
    explicit FfmpegReader(std::unique_ptr<State> state);
    int64_t seekByCounting(int64_t target);
    int64_t skipTo(int64_t target);
    std::unique_ptr<State> d;
};
