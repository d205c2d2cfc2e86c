#pragma once
// Decodes one input file to interleaved 16-bit PCM at the file's own rate and
// channel count, with FFmpeg. Files with a container are demuxed by FFmpeg
// over our own file I/O (no protocol, no nested opens); headerless files are
// cut into packets here and decoded with the codec their extension names in
// HeaderlessFormats.h. The decoder lives in the FFmpeg module (FfmpegModule.h),
// loaded with the first file opened.

#include "platform/audio/AudioFormatInfo.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class FfmpegReader {
public:
    // Opens path for reading; nothing (and the reason in *error) when it is
    // not a readable audio file or the FFmpeg module cannot be loaded.
    static std::unique_ptr<FfmpegReader> open(const QString& path, QString* error);
    // The same, read through file, the caller's open read-only device of
    // the file at path (whose name tells headerless kinds and helps the
    // probe); it must outlive the reader, which moves its position.
    static std::unique_ptr<FfmpegReader> open(QIODevice& file, const QString& path, QString* error);
    virtual ~FfmpegReader() = default;

    virtual AudioFormatInfo format() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channels() const = 0;
    // The WAVE format tag of the codec (1 PCM, 0x55 MP3, ...); 0 when none.
    virtual int formatTag() const = 0;

    // Sample frames: exact once the end has been reached, an estimate from
    // the file's header before that.
    virtual int64_t length() const = 0;
    virtual int64_t position() const = 0;

    // Appends up to frames frames to out; returns the number appended (0 at
    // the end or after a decode error).
    virtual int read(int frames, std::vector<int16_t>& out) = 0;
    // Moves to frame (clamped to 0..length) and returns the frame reached.
    // The samples read after it are those a read from the start gives at
    // that frame. MP3, MP2 and Ogg Vorbis go by a packet index taken on the
    // first seek (PacketIndex.h) and decode only a short lead before frame.
    virtual int64_t seek(int64_t frame) = 0;
    // Asked now and then during a long seek (the index's pass, a decode up
    // to the target); once it answers true the seek stops where it is, and
    // the position is then somewhere before the target.
    virtual void setInterrupt(std::function<bool()> interrupted) = 0;
    // Starts taking the packet index on a thread of the reader's own, so
    // that the first seek finds it ready (a player calls it as it starts;
    // a reader read from start to end never needs it). Nothing for a stream
    // that does not seek by packets or a reader on a caller's device; the
    // reader's end stops and joins the pass.
    virtual void prepareSeeking() = 0;
    // Sample frames the decoder has given since the open, those a seek
    // decoded and dropped included: what reading and seeking cost.
    virtual int64_t decodedFrames() const = 0;
};
