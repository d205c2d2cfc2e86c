#include "DemuxerProbe.h"

#include <QByteArray>
#include <QList>

#include <algorithm>
#include <vector>

const char* ReadableDemuxers()
{
    return "wav,w64,mp3,mpeg,mpegts,asf,ogg,mpc,mpc8,dss,avi,gsm,aac";
}

// FFmpeg 7 moved each demuxer's probe out of AVInputFormat, out of reach of
// callers; there FFmpeg probes as before and the whitelist refuses.
#if LIBAVFORMAT_VERSION_MAJOR < 61

namespace {

// FFmpeg's own bounds of a probe: the first read, and the most it reads.
constexpr int kFirstProbeBytes = 2048;
constexpr int kMostProbeBytes = 1 << 20;
constexpr int kId3v2HeaderBytes = 10;

const QList<const AVInputFormat*>& Demuxers()
{
    static const QList<const AVInputFormat*> demuxers = [] {
        QList<const AVInputFormat*> found;
        for (const QByteArray& name : QByteArray(ReadableDemuxers()).split(','))
            if (const AVInputFormat* demuxer = av_find_input_format(name.constData()))
                found << demuxer;
        return found;
    }();
    return demuxers;
}

// How an ID3v2 tag at the start stands to the bytes read, as FFmpeg's probe
// tells them apart: the tag is skipped, and a file that is all tag so far
// counts by its extension.
enum class Id3 { None, LongerThanRead, AlmostLongerThanRead, LongerThanMostRead };

bool StartsWithId3v2(const uint8_t* b, int size)
{
    return size > kId3v2HeaderBytes && b[0] == 'I' && b[1] == 'D' && b[2] == '3' && b[3] != 0xff && b[4] != 0xff
           && !(b[6] & 0x80) && !(b[7] & 0x80) && !(b[8] & 0x80) && !(b[9] & 0x80);
}

int Id3v2Length(const uint8_t* b)
{
    const int footer = (b[5] & 0x10) ? kId3v2HeaderBytes : 0;
    return ((b[6] & 0x7f) << 21) + ((b[7] & 0x7f) << 14) + ((b[8] & 0x7f) << 7) + (b[9] & 0x7f)
           + kId3v2HeaderBytes + footer;
}

// The best-scoring demuxer for the bytes in probe, above *bestScore (raised
// to its score); null on a tie or when none scores above it.
const AVInputFormat* BestDemuxer(AVProbeData probe, int* bestScore)
{
    Id3 id3 = Id3::None;
    if (StartsWithId3v2(probe.buf, probe.buf_size)) {
        const int length = Id3v2Length(probe.buf);
        if (probe.buf_size > length + 16) {
            if (probe.buf_size < 2LL * length + 16)
                id3 = Id3::AlmostLongerThanRead;
            probe.buf += length;
            probe.buf_size -= length;
        } else {
            id3 = length >= kMostProbeBytes ? Id3::LongerThanMostRead : Id3::LongerThanRead;
        }
    }
    const AVInputFormat* best = nullptr;
    int bestSoFar = 0;
    for (const AVInputFormat* demuxer : Demuxers()) {
        int score = 0;
        if (demuxer->read_probe) {
            score = demuxer->read_probe(&probe);
            if (demuxer->extensions && av_match_ext(probe.filename, demuxer->extensions)) {
                switch (id3) {
                case Id3::None: score = std::max(score, 1); break;
                case Id3::LongerThanRead:
                case Id3::AlmostLongerThanRead: score = std::max(score, AVPROBE_SCORE_EXTENSION / 2 - 1); break;
                case Id3::LongerThanMostRead: score = std::max(score, AVPROBE_SCORE_EXTENSION); break;
                }
            }
        } else if (demuxer->extensions && av_match_ext(probe.filename, demuxer->extensions)) {
            score = AVPROBE_SCORE_EXTENSION;
        }
        if (score > bestSoFar) {
            bestSoFar = score;
            best = demuxer;
        } else if (score == bestSoFar) {
            best = nullptr;
        }
    }
    if (id3 == Id3::LongerThanRead)
        bestSoFar = std::min(AVPROBE_SCORE_EXTENSION / 2 - 1, bestSoFar);
    if (bestSoFar <= *bestScore)
        return nullptr;
    *bestScore = bestSoFar;
    return best;
}

}

DemuxerProbeResult ProbeReadableDemuxer(AVIOContext* io, const char* fileName, int maxProbeBytes,
                                        const AVInputFormat** format)
{
    *format = nullptr;
    const int most = maxProbeBytes > 0 ? maxProbeBytes : kMostProbeBytes;
    std::vector<uint8_t> bytes;
    int held = 0;
    bool atEnd = false;
    int score = 0;
    // Reads of doubling size until a demuxer scores above the retry mark, or
    // above nothing at the last read or the end of the file.
    for (int size = kFirstProbeBytes; size <= most && !*format && !atEnd;
         size = std::min(size << 1, std::max(most, size + 1))) {
        int threshold = size < most ? AVPROBE_SCORE_RETRY : 0;
        bytes.resize(size_t(size) + AVPROBE_PADDING_SIZE);
        const int got = avio_read(io, bytes.data() + held, size - held);
        if (got < 0) {
            if (got != AVERROR_EOF)
                return DemuxerProbeResult::ReadFailed;
            threshold = 0;
            atEnd = true;
        } else {
            held += got;
        }
        std::fill(bytes.begin() + held, bytes.begin() + held + AVPROBE_PADDING_SIZE, 0);
        AVProbeData probe{};
        probe.filename = fileName;
        probe.buf = bytes.data();
        probe.buf_size = held;
        *format = BestDemuxer(probe, &threshold);
        score = threshold;
    }
    if (avio_seek(io, 0, SEEK_SET) < 0)
        return DemuxerProbeResult::ReadFailed;
    if (!*format)
        return DemuxerProbeResult::NoneFits;
    // Above the retry mark the bytes themselves say what the file is; below
    // it the demuxers left out here may know better.
    if (score <= AVPROBE_SCORE_RETRY) {
        *format = nullptr;
        return DemuxerProbeResult::Uncertain;
    }
    return DemuxerProbeResult::Found;
}

#else

DemuxerProbeResult ProbeReadableDemuxer(AVIOContext*, const char*, int, const AVInputFormat** format)
{
    *format = nullptr;
    return DemuxerProbeResult::Uncertain;
}

#endif
