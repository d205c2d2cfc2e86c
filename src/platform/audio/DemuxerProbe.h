#pragma once
// Which demuxer reads a file, asked of the program's own demuxers only.
// FFmpeg's probe asks every demuxer it was built with (some 350: images,
// playlists, tracker modules, network formats) and the format whitelist only
// refuses its answer afterwards; for a playlist add of thousands of files
// that probe was most of each file's open. Here the same probe, by the same
// scores and the same growing reads, runs over the readable demuxers alone.

extern "C" {
#include <libavformat/avformat.h>
}

// The demuxers of the program's input types, as FFmpeg's format whitelist
// names them. Anything else a file might be sniffed as is refused.
const char* ReadableDemuxers();

enum class DemuxerProbeResult {
    Found,       // *format is the demuxer
    NoneFits,    // no readable demuxer takes the file
    ReadFailed,  // the file could not be read
    // FFmpeg's own probe over all its demuxers is to decide: a readable
    // demuxer takes the file only weakly (by its name, or a few bytes that
    // fit), where another kind's demuxer may claim it; or this FFmpeg hides
    // its demuxers' probes.
    Uncertain,
};

// Probes the bytes of io (named fileName, whose extension counts as in
// FFmpeg's probe) with up to maxProbeBytes read; io is back at its start
// afterwards. A file FFmpeg's probe takes for a readable kind gets the same
// demuxer, and one it takes for another kind is not Found.
DemuxerProbeResult ProbeReadableDemuxer(AVIOContext* io, const char* fileName, int maxProbeBytes,
                                        const AVInputFormat** format);
