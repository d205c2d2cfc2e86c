#include "platform/audio/FfmpegReader.h"

#include "platform/audio/FfmpegModule.h"
#include "platform/audio/HeaderlessFormats.h"
#include "platform/audio/Mp3EncoderPadding.h"
#include "platform/audio/PacketIndex.h"
#include "platform/audio/RiffCueChunks.h"

#include <QFile>
#include <QFileInfo>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <optional>

namespace {

// A damaged header can make a demuxer ask for gigabytes at once (a size field
// of a 1 KB file taken at its word) and fill them with zeros. No buffer this
// reader needs comes near this bound, so a larger request fails as the open
// of a damaged file does.
constexpr size_t kLargestFfmpegAllocation = size_t(256) << 20;

void LimitFfmpegAllocations()
{
    static const bool limited = (av_max_alloc(kLargestFfmpegAllocation), true);
    (void)limited;
}

// Demuxers of the program's input types. Anything else that a file might be
// sniffed as (playlists, image sequences, network formats) is refused.
const char* const kAllowedDemuxers =
    "wav,w64,mp3,mpeg,mpegts,asf,ogg,mpc,mpc8,dss,avi,gsm,aac";

constexpr int kIoBufferSize = 64 * 1024;
// Bad packets tolerated in a row before the stream counts as broken.
constexpr int kMaxBadPacketsInARow = 64;

struct FormatContextDeleter {
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrDeleter {
    void operator()(SwrContext* c) const { swr_free(&c); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct IoDeleter {
    void operator()(AVIOContext* io) const
    {
        if (io)
            av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

// A demuxer never opens further files or URLs of its own (playlists,
// references inside a container): only the one plain file is read.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

AudioCodec CodecFromFfmpeg(AVCodecID id, int bits)
{
    switch (id) {
    case AV_CODEC_ID_PCM_U8:
    case AV_CODEC_ID_PCM_S16LE:
    case AV_CODEC_ID_PCM_S16BE:
    case AV_CODEC_ID_PCM_S24LE:
    case AV_CODEC_ID_PCM_S32LE: return AudioCodec::Pcm;
    case AV_CODEC_ID_PCM_F32LE:
    case AV_CODEC_ID_PCM_F64LE: return AudioCodec::PcmFloat;
    case AV_CODEC_ID_PCM_ALAW: return AudioCodec::ALaw;
    case AV_CODEC_ID_PCM_MULAW: return AudioCodec::MuLaw;
    case AV_CODEC_ID_ADPCM_IMA_WAV: return AudioCodec::ImaAdpcm;
    case AV_CODEC_ID_ADPCM_MS: return AudioCodec::MsAdpcm;
    case AV_CODEC_ID_GSM:
    case AV_CODEC_ID_GSM_MS: return AudioCodec::Gsm610;
    case AV_CODEC_ID_ADPCM_G726:
    case AV_CODEC_ID_ADPCM_G726LE: return bits == 4 ? AudioCodec::G721 : AudioCodec::G726;
    case AV_CODEC_ID_ADPCM_IMA_OKI: return AudioCodec::OkiAdpcm;
    case AV_CODEC_ID_MP1: return AudioCodec::MpegLayer1;
    case AV_CODEC_ID_MP2: return AudioCodec::MpegLayer2;
    case AV_CODEC_ID_MP3: return AudioCodec::MpegLayer3;
    case AV_CODEC_ID_WMAV1:
    case AV_CODEC_ID_WMAV2: return AudioCodec::Wma;
    case AV_CODEC_ID_VORBIS: return AudioCodec::Vorbis;
    case AV_CODEC_ID_MUSEPACK7:
    case AV_CODEC_ID_MUSEPACK8: return AudioCodec::Musepack;
    case AV_CODEC_ID_DSS_SP: return AudioCodec::Dss;
    default: return AudioCodec::Unknown;
    }
}

AVCodecID FfmpegCodecForHeaderless(const HeaderlessFormat& h)
{
    switch (h.codec) {
    case AudioCodec::OkiAdpcm: return AV_CODEC_ID_ADPCM_IMA_OKI;
    case AudioCodec::Gsm610: return AV_CODEC_ID_GSM;
    case AudioCodec::G721:
    case AudioCodec::G723:
    case AudioCodec::G726: return AV_CODEC_ID_ADPCM_G726LE;
    case AudioCodec::ALaw: return AV_CODEC_ID_PCM_ALAW;
    case AudioCodec::MuLaw: return AV_CODEC_ID_PCM_MULAW;
    default: return AV_CODEC_ID_PCM_S16LE;
    }
}

// G.721 in WAV (tag 0x0040) as libsndfile writes it packs each byte's
// codewords from the lowest bit up, while FFmpeg's WAV demuxer hands that tag
// to the decoder that reads them from the highest bit.
constexpr unsigned kWavG721Tag = 0x0040;

AVCodecID DecoderForWavTag(AVCodecID demuxed, unsigned formatTag)
{
    if (demuxed == AV_CODEC_ID_ADPCM_G726 && formatTag == kWavG721Tag)
        return AV_CODEC_ID_ADPCM_G726LE;
    return demuxed;
}

// FFmpeg's WAV demuxer has every 16-bit PCM stream probed for other codecs
// hidden under the PCM tag (all demuxers' probes over its first 128 KiB,
// about 7 ms of the 7.4 ms it took to open a WAV file), and decodes samples
// that happen to look like MP3 as MP3. The header is trusted instead: the
// probe sees one packet, and the codec stays the one the header names.
constexpr int64_t kWavPcmProbeBytes = 32;
// The WAV demuxer cuts plain PCM into packets of 4 KiB, each a round through
// demuxer and decoder: packets sixteen times as large take a sixteenth of the
// rounds and decode to the same samples. They begin after the probe above,
// which scans whatever its one packet holds: a first packet of 64 KiB made
// the probe most of a WAV file's opening again (about 18 of its 21 million
// instructions), for a result the forced codec throws away.
constexpr int kWavPcmPacketBytes = 64 * 1024;

bool IsWavPcm16(const AVFormatContext* context)
{
    if (QByteArray(context->iformat->name) != "wav")
        return false;
    for (unsigned i = 0; i < context->nb_streams; ++i)
        if (context->streams[i]->codecpar->codec_id == AV_CODEC_ID_PCM_S16LE)
            return true;
    return false;
}

int MpegVersionForRate(int rate)
{
    if (rate >= 32000)
        return 1;
    return rate >= 16000 ? 2 : 25;
}

// Plain sample formats, whose packets a demuxer places to the frame. After a
// jump in a compressed stream the decoder's first frames and timestamps are
// not reliable enough to land on a frame: those go by the packet index.
bool HasExactTimestamps(AudioCodec codec)
{
    return codec == AudioCodec::Pcm || codec == AudioCodec::PcmFloat || codec == AudioCodec::ALaw
           || codec == AudioCodec::MuLaw;
}

// How far before a seek's target the decode starts so that the target's
// packet comes out as a decode from the start gives it (PacketIndex::leadStart).
struct SeekLead {
    int packets = 0;
    int reservoirBytes = 0;
    int headerBytes = 0;
};

// The streams that seek by the packet index: MPEG audio in its own stream
// (one packet a frame) and Vorbis in Ogg. Nothing for the others.
std::optional<SeekLead> IndexedSeekLead(AudioCodec codec, const char* demuxer)
{
    const QByteArray name(demuxer);
    // A Vorbis packet overlaps the block before it alone: the packet before
    // the target's primes the decoder (a decoder just flushed gives nothing
    // for it), and one more is margin.
    if (codec == AudioCodec::Vorbis && name == "ogg")
        return SeekLead{2, 0, 0};
    if (name != "mp3")
        return std::nullopt;
    // Layers I and II: the synthesis filter bank reaches back less than one
    // frame; one frame and one of margin.
    if (codec == AudioCodec::MpegLayer1 || codec == AudioCodec::MpegLayer2)
        return SeekLead{2, 0, 0};
    // Layer III: the frame before the target's for the overlap of the
    // transform and the filter bank, one of margin, and before those the
    // frames whose main data the bit reservoir may hold (at most 511 bytes,
    // main data alone: each frame counted less 4 header bytes, 2 of the check
    // word and 32 of side information, the most a frame carries).
    if (codec == AudioCodec::MpegLayer3)
        return SeekLead{2, 511, 38};
    return std::nullopt;
}

// Packets a jump by timestamp may land before the lead's first one (an Ogg
// seek lands on a page at or before it); they are demuxed, not decoded.
constexpr int kMostPacketsPassedAfterJump = 4096;

// A frame that already holds what the reader hands out (interleaved 16-bit
// samples in the standard order of its channel count, which is also how
// libswresample takes a stream that names no order, as WAV without a channel
// mask) is copied as it is; libswresample would only copy it too.
bool IsDeliveredForm(const AVFrame* f, int channels)
{
    if (f->format != AV_SAMPLE_FMT_S16 || f->ch_layout.nb_channels != channels)
        return false;
    if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        return true;
    AVChannelLayout standard{};
    av_channel_layout_default(&standard, channels);
    return av_channel_layout_compare(&f->ch_layout, &standard) == 0;
}

// FFmpeg's default MPEG Layer I and II decoders work in fixed point and
// carry each sample's rounding remainder into the next, without end: after a
// jump their output differs from a decode from the start by one step here and
// there for ever. Their floating-point twins carry nothing from one frame to
// the next beyond the filter bank's short memory, so a decode from a jump
// matches one from the start after a short lead (MP3's default is already
// the floating-point one).
const AVCodec* PreferredDecoder(AVCodecID id)
{
    const char* floating = id == AV_CODEC_ID_MP1 ? "mp1float" : id == AV_CODEC_ID_MP2 ? "mp2float" : nullptr;
    if (floating)
        if (const AVCodec* decoder = avcodec_find_decoder_by_name(floating))
            return decoder;
    return avcodec_find_decoder(id);
}

QString FfmpegError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

}

// The FFmpeg decoder behind FfmpegReader.
class FfmpegDecoder final : public FfmpegReader {
public:
    static std::unique_ptr<FfmpegReader> open(const QString& path, QString* error);
    // Reads through device, the caller's open device of the file at path.
    static std::unique_ptr<FfmpegReader> open(QIODevice& device, const QString& path, QString* error);
    ~FfmpegDecoder() override;

    AudioFormatInfo format() const override;
    int sampleRate() const override;
    int channels() const override;
    int formatTag() const override;
    int64_t length() const override;
    int64_t position() const override;
    int read(int frames, std::vector<int16_t>& out) override;
    int64_t seek(int64_t frame) override;
    void setInterrupt(std::function<bool()> interrupted) override;
    void prepareSeeking() override;
    int64_t decodedFrames() const override;

    struct State;

private:
    explicit FfmpegDecoder(std::unique_ptr<State> state);
    static std::unique_ptr<FfmpegReader> openOn(std::unique_ptr<State> state, QString* error);
    // Ends a seek whose decode was started with discardUntil set: the frame
    // reached, or nothing when the decode could not land on the target.
    std::optional<int64_t> landOnTarget();
    std::optional<int64_t> seekByIndex(int64_t target);
    int64_t seekByCounting(int64_t target);
    int64_t skipTo(int64_t target);
    std::unique_ptr<State> d;
};

struct FfmpegDecoder::State {
    QString path;
    // What the reader reads: its own file, or a device the caller opened
    // (ownFile then stays closed).
    QFile ownFile;
    QIODevice* file = &ownFile;
    // Read once per open: FFmpeg asks for the size at every step of a chunk
    // walk, and asking the file system each time made a large file's header
    // take minutes. FFmpeg sees the file up to visibleSize.
    qint64 fileSize = 0;
    qint64 visibleSize = 0;
    std::optional<HeaderlessFormat> headerless;
    int64_t headerlessChunk = 0;    // bytes per packet of a headerless file
    int64_t headerlessDataSize = 0;

    std::unique_ptr<AVIOContext, IoDeleter> io;
    std::unique_ptr<AVFormatContext, FormatContextDeleter> container;
    std::unique_ptr<AVCodecContext, CodecContextDeleter> codec;
    std::unique_ptr<SwrContext, SwrDeleter> resampler;
    std::unique_ptr<AVPacket, PacketDeleter> packet{av_packet_alloc()};
    std::unique_ptr<AVFrame, FrameDeleter> frame{av_frame_alloc()};
    int streamIndex = -1;
    AVRational timeBase{1, 1};
    int64_t startPts = 0;       // pts of frame 0
    bool haveStartPts = false;

    AudioFormatInfo info;
    int formatTag = 0;
    int rate = 0;
    int channels = 0;

    int64_t length = 0;
    bool lengthExact = false;    // known by counting or by a plain layout
    bool atEnd = false;          // the decoder has given its last frame
    bool failed = false;         // a decode error ended the stream
    bool flushing = false;       // end of input sent to the decoder
    int64_t position = 0;        // frame of the next sample handed out
    std::vector<int16_t> pending;// decoded samples not handed out yet
    size_t pendingOffset = 0;    // in samples
    int64_t discardUntil = -1;   // after a seek: drop frames before this
    int64_t decodedFrames = 0;   // every frame the decoder gave
    std::function<bool()> interrupted;

    // The seek by packets (PacketIndex.h): the index; after a jump, the
    // entry the next packet read must be; and the packet read last when it
    // still has to go to the decoder.
    struct SeekIndex {
        std::optional<PacketIndex> index;
        bool tried = false;  // taken, or found impossible
        // The pass prepareSeeking started on a thread of its own, and its
        // stop, set when the reader goes (the future's end then waits for
        // the pass, which stops within a thousand packets).
        std::future<std::optional<PacketIndex>> building;
        std::shared_ptr<std::atomic<bool>> stopBuilding = std::make_shared<std::atomic<bool>>(false);

        SeekIndex() = default;
        SeekIndex(SeekIndex&&) = default;
        SeekIndex& operator=(SeekIndex&&) = default;
        ~SeekIndex()
        {
            if (stopBuilding)
                *stopBuilding = true;
        }
    };
    SeekIndex seekIndex;
    std::optional<size_t> followedEntry;
    bool packetHeld = false;

    bool openIo(QString* error);
    void boundWavHeaderWalk();
    void distrustImpossibleMp3Length();
    bool openContainer(QString* error);
    // The steps of openContainer.
    bool openInput(QString* error);
    bool findAudioStream(QString* error);
    void describeCodec(const AVCodecParameters* p, bool isWav);
    void readLength(const AVStream* stream);
    bool openHeaderless(QString* error);
    bool openDecoder(const AVCodecParameters* parameters, QString* error);
    bool readPacket();
    bool readStreamPacket();
    void followIndex();
    std::optional<PacketIndex> buildIndex();
    static std::optional<PacketIndex> takeIndex(State& pass, int streamIndex, const std::function<bool()>& interrupted);
    bool jumpToEntry(size_t entry);
    bool isInterrupted() const { return interrupted && interrupted(); }
    bool decodeMore();
    void takeFrame();
    size_t pendingSamples() const { return pending.size() - pendingOffset; }
};

namespace {

int ReadFromFile(void* opaque, uint8_t* buffer, int size)
{
    auto* s = static_cast<FfmpegDecoder::State*>(opaque);
    const qint64 left = s->visibleSize - s->file->pos();
    if (left <= 0)
        return AVERROR_EOF;
    const qint64 got = s->file->read(reinterpret_cast<char*>(buffer), std::min<qint64>(size, left));
    if (got < 0)
        return AVERROR(EIO);
    return got == 0 ? AVERROR_EOF : int(got);
}

int64_t SeekInFile(void* opaque, int64_t offset, int whence)
{
    auto* s = static_cast<FfmpegDecoder::State*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return s->visibleSize;
    case SEEK_SET: break;
    case SEEK_CUR: offset += s->file->pos(); break;
    case SEEK_END: offset += s->visibleSize; break;
    default: return AVERROR(EINVAL);
    }
    if (offset < 0 || !s->file->seek(offset))
        return AVERROR(EIO);
    return offset;
}

}

std::unique_ptr<FfmpegReader> FfmpegDecoder::open(const QString& path, QString* error)
{
    auto state = std::make_unique<State>();
    state->path = path;
    QString reason;
    if (!QFileInfo(path).isFile())
        reason = "Not a file: " + path;
    else if (state->openIo(&reason))
        return openOn(std::move(state), error);
    if (error)
        *error = reason;
    return nullptr;
}

std::unique_ptr<FfmpegReader> FfmpegDecoder::open(QIODevice& device, const QString& path, QString* error)
{
    auto state = std::make_unique<State>();
    state->path = path;
    state->file = &device;
    state->fileSize = state->visibleSize = device.size();
    // Read from the start, wherever the caller's reads left the device.
    if (!device.isReadable() || !device.seek(0)) {
        if (error)
            *error = "Cannot read " + path;
        return nullptr;
    }
    return openOn(std::move(state), error);
}

std::unique_ptr<FfmpegReader> FfmpegDecoder::openOn(std::unique_ptr<State> state, QString* error)
{
    const QString& path = state->path;
    QString reason;
    if (state->fileSize == 0) {
        reason = "Empty file: " + path;
    } else {
        LimitFfmpegAllocations();
        state->headerless = HeaderlessFormatForName(path);
        const bool opened = state->headerless ? state->openHeaderless(&reason) : state->openContainer(&reason);
        // The first frame is decoded at once: it fixes where frame 0 lies and
        // tells a file that only looks like audio from a real one.
        if (opened && (state->decodeMore(), !state->failed)) {
            state->distrustImpossibleMp3Length();
            return std::unique_ptr<FfmpegReader>(new FfmpegDecoder(std::move(state)));
        }
        if (opened)
            reason = "Cannot decode " + path;
    }
    if (error)
        *error = reason;
    return nullptr;
}

FfmpegDecoder::FfmpegDecoder(std::unique_ptr<State> state)
    : d(std::move(state))
{
}

FfmpegDecoder::~FfmpegDecoder() = default;

bool FfmpegDecoder::State::openIo(QString* error)
{
    ownFile.setFileName(path);
    if (!ownFile.open(QIODevice::ReadOnly)) {
        *error = "Cannot open " + path + ": " + ownFile.errorString();
        return false;
    }
    fileSize = visibleSize = ownFile.size();
    return true;
}

// FFmpeg's WAV demuxer walks on past the data chunk, to the end of the file,
// in steps as small as eight bytes where the bytes there are no chunks: a
// data size that claims less than a large file holds made the header take
// seconds. It is shown the file up to the end of the data chunk.
void FfmpegDecoder::State::boundWavHeaderWalk()
{
    if (const std::optional<qint64> dataEnd = RiffDataEnd(*file))
        visibleSize = std::min(fileSize, *dataEnd);
    file->seek(0);
}

// A frame count in an MP3 header that the file's bytes cannot hold (more
// frames than the size allows at the lowest bit rate) is not believed: the
// length comes from the size and the bit rate, as for a file without one.
void FfmpegDecoder::State::distrustImpossibleMp3Length()
{
    if (info.codec != AudioCodec::MpegLayer3 || length <= 0 || rate <= 0)
        return;
    const bool mpeg1 = rate >= 32000;
    const int64_t samplesPerFrame = mpeg1 ? 1152 : 576;
    const int64_t lowestBitRate = mpeg1 ? 32000 : 8000;
    const int64_t smallestFrameBytes = std::max<int64_t>(1, samplesPerFrame / 8 * lowestBitRate / rate);
    const int64_t mostFrames = fileSize / smallestFrameBytes + 1;
    if (length / samplesPerFrame <= mostFrames)
        return;
    const int64_t bitRate = codec->bit_rate;
    length = bitRate > 0 ? fileSize * 8 * rate / bitRate : 0;
    info.bitRate = int(std::max<int64_t>(bitRate, 0));
}

bool FfmpegDecoder::State::openContainer(QString* error)
{
    if (!openInput(error) || !findAudioStream(error))
        return false;
    AVStream* stream = container->streams[streamIndex];
    timeBase = stream->time_base;
    startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVCodecParameters* p = stream->codecpar;
    const bool isWav = QByteArray(container->iformat->name) == "wav";
    if (isWav)
        stream->codecpar->codec_id = DecoderForWavTag(p->codec_id, p->codec_tag);
    if (!openDecoder(p, error))
        return false;
    describeCodec(p, isWav);
    readLength(stream);
    return true;
}

bool FfmpegDecoder::State::openInput(QString* error)
{
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    boundWavHeaderWalk();
    io.reset(avio_alloc_context(buffer, kIoBufferSize, 0, this, ReadFromFile, nullptr, SeekInFile));
    if (!io) {
        av_free(buffer);
        *error = "Out of memory";
        return false;
    }
    AVFormatContext* context = avformat_alloc_context();
    context->pb = io.get();
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    context->io_open = RefuseNestedOpen;
    context->format_whitelist = av_strdup(kAllowedDemuxers);
    context->protocol_whitelist = av_strdup("none");
    AVDictionary* options = nullptr;
    // The MP3 table of contents gives only approximate seek points; without
    // it seeks land on the exact frame.
    av_dict_set(&options, "usetoc", "0", 0);
    // Only the name's extension helps the probe; it is never opened as a URL.
    const QByteArray hint = QFileInfo(path).fileName().toUtf8();
    const int result = avformat_open_input(&context, hint.constData(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        *error = "Not a readable audio file: " + FfmpegError(result);
        return false;
    }
    container.reset(context);
    return true;
}

bool FfmpegDecoder::State::findAudioStream(QString* error)
{
    AVFormatContext* context = container.get();
    const bool wavPcm16 = IsWavPcm16(context);
    if (wavPcm16) {
        context->probesize = kWavPcmProbeBytes;
        context->audio_codec_id = AV_CODEC_ID_PCM_S16LE;
    }
    const int result = avformat_find_stream_info(context, nullptr);
    // Only now: the probe runs over the first packet, which thus stays small.
    if (wavPcm16)
        av_opt_set_int(context->priv_data, "max_size", kWavPcmPacketBytes, 0);
    if (result < 0) {
        *error = "No stream information: " + FfmpegError(result);
        return false;
    }
    streamIndex = av_find_best_stream(context, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0) {
        *error = "No audio stream in " + path;
        return false;
    }
    for (unsigned i = 0; i < context->nb_streams; ++i)
        if (int(i) != streamIndex)
            context->streams[i]->discard = AVDISCARD_ALL;
    return true;
}

void FfmpegDecoder::State::describeCodec(const AVCodecParameters* p, bool isWav)
{
    info.codec = CodecFromFfmpeg(p->codec_id, p->bits_per_coded_sample);
    info.bitsPerSample = p->bits_per_coded_sample > 0 ? p->bits_per_coded_sample : 16;
    info.bitRate = int(p->bit_rate > 0 ? p->bit_rate : container->bit_rate);
    if (info.codec == AudioCodec::Gsm610)
        info.bitsPerSample = 0;
    if (info.codec == AudioCodec::MpegLayer1 || info.codec == AudioCodec::MpegLayer2
        || info.codec == AudioCodec::MpegLayer3)
        info.codecVersion = MpegVersionForRate(rate);
    if (info.codec == AudioCodec::Wma)
        info.codecVersion = p->codec_id == AV_CODEC_ID_WMAV1 ? 1 : 2;
    if (info.codec == AudioCodec::Unknown) {
        const AVCodecDescriptor* descriptor = avcodec_descriptor_get(p->codec_id);
        info.codecName = descriptor ? QString::fromUtf8(descriptor->long_name) : QString("Unknown");
    }
    const AVCodecTag* const riffTags[] = {avformat_get_riff_audio_tags(), nullptr};
    formatTag = int(av_codec_get_tag(riffTags, p->codec_id));
    if (p->codec_tag > 0 && p->codec_tag <= 0xFFFF && isWav)
        formatTag = int(p->codec_tag);
}

void FfmpegDecoder::State::readLength(const AVStream* stream)
{
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        length = av_rescale_q(stream->duration, timeBase, AVRational{1, rate});
    else if (container->duration != AV_NOPTS_VALUE && container->duration > 0)
        length = av_rescale_q(container->duration, AV_TIME_BASE_Q, AVRational{1, rate});
    if (stream->codecpar->codec_id == AV_CODEC_ID_MP3 && stream->start_time > 0 && length > 0) {
        // FFmpeg found an encoder delay, so the file has a LAME/Info header.
        const qint64 ioPosition = file->pos();
        if (const auto pad = ReadMp3EncoderPadding(*file))
            length = std::max<int64_t>(0, length - pad->delay - pad->padding);
        file->seek(ioPosition);
    }
}

bool FfmpegDecoder::State::openHeaderless(QString* error)
{
    const HeaderlessFormat& h = *headerless;
    headerlessDataSize = fileSize;
    AVCodecParameters* p = avcodec_parameters_alloc();
    p->codec_type = AVMEDIA_TYPE_AUDIO;
    p->codec_id = FfmpegCodecForHeaderless(h);
    p->sample_rate = h.sampleRate;
    av_channel_layout_default(&p->ch_layout, h.channels);
    p->bits_per_coded_sample = h.bitsPerSample;
    const bool ok = openDecoder(p, error);
    avcodec_parameters_free(&p);
    if (!ok)
        return false;

    info.codec = h.codec;
    info.bitsPerSample = h.bitsPerSample;
    switch (h.packing) {
    case HeaderlessPacking::Interleaved: {
        const int frameBytes = h.channels * h.bitsPerSample / 8;
        headerlessChunk = int64_t(frameBytes) * 4096;
        length = headerlessDataSize / frameBytes;
        info.bitRate = h.sampleRate * h.channels * h.bitsPerSample;
        break;
    }
    case HeaderlessPacking::GsmFrames:
        // 33 bytes carry 160 samples.
        headerlessChunk = 33 * 32;
        length = headerlessDataSize / 33 * 160;
        info.bitRate = h.sampleRate * 33 * 8 / 160;
        break;
    case HeaderlessPacking::HighNibbleFirst:
    case HeaderlessPacking::LowBitsFirst:
        // A whole number of bytes that ends on a codeword boundary, so that
        // no codeword is split between two packets.
        headerlessChunk = int64_t(h.bitsPerSample) * 512;
        length = headerlessDataSize * 8 / h.bitsPerSample / h.channels;
        info.bitRate = h.sampleRate * h.channels * h.bitsPerSample;
        break;
    }
    if (length <= 0) {
        // Not even one sample frame (or GSM frame): nothing to play.
        *error = "Too short to hold audio: " + path;
        return false;
    }
    timeBase = AVRational{1, rate};
    formatTag = 0;
    lengthExact = true;
    return true;
}

bool FfmpegDecoder::State::openDecoder(const AVCodecParameters* parameters, QString* error)
{
    const AVCodec* decoder = PreferredDecoder(parameters->codec_id);
    if (!decoder) {
        *error = "No decoder for this audio format";
        return false;
    }
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec || avcodec_parameters_to_context(codec.get(), parameters) < 0) {
        *error = "Cannot set up the decoder";
        return false;
    }
    codec->pkt_timebase = timeBase;
    int result = avcodec_open2(codec.get(), decoder, nullptr);
    if (result < 0) {
        *error = "Cannot open the decoder: " + FfmpegError(result);
        return false;
    }
    rate = codec->sample_rate;
    channels = codec->ch_layout.nb_channels;
    if (rate <= 0 || channels <= 0 || channels > 8) {
        *error = "Unsupported rate or channel count";
        return false;
    }
    info.sampleRate = rate;
    info.channels = channels;
    return true;
}

bool FfmpegDecoder::State::readPacket()
{
    if (packetHeld) {
        packetHeld = false;
        return true;
    }
    av_packet_unref(packet.get());
    if (headerless) {
        if (av_new_packet(packet.get(), int(headerlessChunk)) < 0)
            return false;
        const qint64 got = file->read(reinterpret_cast<char*>(packet->data), headerlessChunk);
        if (got <= 0) {
            av_packet_unref(packet.get());
            return false;
        }
        packet->size = int(got);
        return true;
    }
    if (!readStreamPacket())
        return false;
    followIndex();
    return true;
}

bool FfmpegDecoder::State::readStreamPacket()
{
    av_packet_unref(packet.get());
    while (av_read_frame(container.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex)
            return true;
        av_packet_unref(packet.get());
    }
    return false;
}

// After a jump by the index, each packet read is matched with its entry and
// given the entry's timestamp and skip marks. A packet that is not the
// expected one ends the following: before the target it fails the seek
// (which then counts from the start), after it the demuxer's own marks stand.
void FfmpegDecoder::State::followIndex()
{
    if (!followedEntry)
        return;
    const std::optional<PacketIndex>& index = seekIndex.index;
    if (!index->matches(*followedEntry, packet.get())) {
        followedEntry.reset();
        if (discardUntil >= 0)
            failed = true;
        return;
    }
    index->restore(*followedEntry, packet.get());
    if (++*followedEntry == index->size())
        followedEntry.reset();
}

// The index is taken by a second demuxer over the file, from its start, so
// that the timestamps and skip marks are those a read from the start sees.
std::optional<PacketIndex> FfmpegDecoder::State::takeIndex(State& pass, int streamIndex,
                                                           const std::function<bool()>& interrupted)
{
    QString error;
    if (!pass.openInput(&error) || !pass.findAudioStream(&error) || pass.streamIndex != streamIndex)
        return std::nullopt;
    return PacketIndex::Build(pass.container.get(), pass.streamIndex, interrupted);
}

// On the reader's own file, at the seek: the pass reads through the same
// file, which is left where this reader's demuxer expects it.
std::optional<PacketIndex> FfmpegDecoder::State::buildIndex()
{
    const qint64 resume = file->pos();
    std::optional<PacketIndex> built;
    {
        State pass;
        pass.path = path;
        pass.file = file;
        pass.fileSize = pass.visibleSize = fileSize;
        built = takeIndex(pass, streamIndex, interrupted);
    }
    file->seek(resume);
    return built;
}

// Moves the demuxer so that the next packet read is entry (held for the
// decoder), with a flushed decoder.
bool FfmpegDecoder::State::jumpToEntry(size_t entry)
{
    const std::optional<PacketIndex>& index = seekIndex.index;
    const PacketIndex::Entry& e = (*index)[entry];
    pending.clear();
    pendingOffset = 0;
    followedEntry.reset();
    packetHeld = false;
    const bool byByte = index->positionsUnique();
    const int jumped = byByte ? av_seek_frame(container.get(), streamIndex, e.pos, AVSEEK_FLAG_BYTE)
                              : av_seek_frame(container.get(), streamIndex, e.pts, AVSEEK_FLAG_BACKWARD);
    if (jumped < 0)
        return false;
    avcodec_flush_buffers(codec.get());
    atEnd = failed = flushing = false;
    for (int passed = 0; passed <= kMostPacketsPassedAfterJump; ++passed) {
        if (!readStreamPacket())
            return false;
        if (index->matches(entry, packet.get())) {
            followedEntry = entry;
            followIndex();
            packetHeld = true;
            return true;
        }
        const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (byByte ? packet->pos > e.pos : (pts != AV_NOPTS_VALUE && pts > e.pts))
            return false;
    }
    return false;
}

// Decodes until at least one frame more is pending or the stream ends.
bool FfmpegDecoder::State::decodeMore()
{
    int badPackets = 0;
    while (!atEnd && !failed) {
        const int received = avcodec_receive_frame(codec.get(), frame.get());
        if (received == 0) {
            takeFrame();
            av_frame_unref(frame.get());
            if (pendingSamples() > 0)
                return true;
            continue;
        }
        if (received == AVERROR_EOF) {
            atEnd = true;
            break;
        }
        if (received != AVERROR(EAGAIN)) {
            failed = true;
            break;
        }
        if (flushing) {
            atEnd = true;
            break;
        }
        if (!readPacket()) {
            flushing = true;
            avcodec_send_packet(codec.get(), nullptr);
            continue;
        }
        const int sent = avcodec_send_packet(codec.get(), packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            // A damaged packet is skipped, as players do; a stream of them
            // is a broken file.
            if (++badPackets > kMaxBadPacketsInARow)
                failed = true;
        } else {
            badPackets = 0;
        }
    }
    if (atEnd && !failed && discardUntil < 0) {
        length = position + int64_t(pendingSamples() / size_t(channels));
        lengthExact = true;
    }
    return pendingSamples() > 0;
}

void FfmpegDecoder::State::takeFrame()
{
    AVFrame* f = frame.get();
    if (f->nb_samples <= 0 || f->ch_layout.nb_channels != channels || f->sample_rate != rate)
        return;
    decodedFrames += f->nb_samples;
    const int64_t pts = f->best_effort_timestamp;
    if (!haveStartPts && discardUntil < 0) {
        // Positions count from the first frame the decoder gives, after any
        // encoder delay it drops.
        startPts = pts != AV_NOPTS_VALUE ? pts : 0;
        haveStartPts = true;
    }
    const bool plain = IsDeliveredForm(f, channels);
    if (!plain && !resampler) {
        SwrContext* swr = nullptr;
        AVChannelLayout layout{};
        av_channel_layout_default(&layout, channels);
        if (swr_alloc_set_opts2(&swr, &layout, AV_SAMPLE_FMT_S16, rate, &f->ch_layout,
                                AVSampleFormat(f->format), rate, 0, nullptr) < 0
            || swr_init(swr) < 0) {
            swr_free(&swr);
            failed = true;
            return;
        }
        resampler.reset(swr);
    }
    int64_t dropFrames = 0;
    if (discardUntil >= 0) {
        if (pts == AV_NOPTS_VALUE) {
            failed = true;
            return;
        }
        const int64_t framePos = av_rescale_q(pts - startPts, timeBase, AVRational{1, rate});
        if (framePos > discardUntil) {
            // The seek overshot the target; the caller starts from the top.
            failed = true;
            return;
        }
        dropFrames = discardUntil - framePos;
        if (dropFrames >= f->nb_samples) {
            position = framePos + f->nb_samples;
            return;
        }
        position = discardUntil;
        discardUntil = -1;
    }
    if (pendingOffset > 0) {
        pending.erase(pending.begin(), pending.begin() + ptrdiff_t(pendingOffset));
        pendingOffset = 0;
    }
    const size_t old = pending.size();
    pending.resize(old + size_t(f->nb_samples) * size_t(channels));
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(pending.data() + old)};
    int converted = f->nb_samples;
    if (plain)
        std::memcpy(out[0], f->extended_data[0], size_t(f->nb_samples) * size_t(channels) * sizeof(int16_t));
    else
        converted = swr_convert(resampler.get(), out, f->nb_samples, const_cast<const uint8_t**>(f->extended_data),
                                f->nb_samples);
    if (converted < 0) {
        pending.resize(old);
        failed = true;
        return;
    }
    pending.resize(old + size_t(converted) * size_t(channels));
    const size_t drop = std::min(pending.size() - old, size_t(dropFrames) * size_t(channels));
    pending.erase(pending.begin() + ptrdiff_t(old), pending.begin() + ptrdiff_t(old + drop));
}

AudioFormatInfo FfmpegDecoder::format() const { return d->info; }
int FfmpegDecoder::sampleRate() const { return d->rate; }
int FfmpegDecoder::channels() const { return d->channels; }
int FfmpegDecoder::formatTag() const { return d->formatTag; }
int64_t FfmpegDecoder::position() const { return d->position; }
int64_t FfmpegDecoder::decodedFrames() const { return d->decodedFrames; }

void FfmpegDecoder::setInterrupt(std::function<bool()> interrupted)
{
    d->interrupted = std::move(interrupted);
}

void FfmpegDecoder::prepareSeeking()
{
    State& s = *d;
    State::SeekIndex& x = s.seekIndex;
    // A caller's device cannot be read by a second thread: its index is
    // taken at the first seek.
    if (x.tried || x.building.valid() || s.headerless || s.file != &s.ownFile
        || !IndexedSeekLead(s.info.codec, s.container->iformat->name))
        return;
    x.building = std::async(std::launch::async, [path = s.path, stream = s.streamIndex, stop = x.stopBuilding] {
        State pass;
        pass.path = path;
        QString error;
        if (!pass.openIo(&error))
            return std::optional<PacketIndex>();
        return State::takeIndex(pass, stream, [stop] { return stop->load(); });
    });
}

int64_t FfmpegDecoder::length() const
{
    return std::max(d->length, d->position);
}

int FfmpegDecoder::read(int frames, std::vector<int16_t>& out)
{
    const size_t wanted = size_t(std::max(frames, 0)) * size_t(d->channels);
    size_t given = 0;
    while (given < wanted) {
        if (d->pendingSamples() == 0 && !d->decodeMore())
            break;
        const size_t take = std::min(wanted - given, d->pendingSamples());
        const int16_t* from = d->pending.data() + d->pendingOffset;
        out.insert(out.end(), from, from + take);
        d->pendingOffset += take;
        given += take;
        // Kept up to date here, as decodeMore counts the length from it.
        d->position += int64_t(take / size_t(d->channels));
    }
    if (d->pendingSamples() == 0) {
        d->pending.clear();
        d->pendingOffset = 0;
    }
    return int(given / size_t(d->channels));
}

int64_t FfmpegDecoder::seek(int64_t target)
{
    target = std::clamp<int64_t>(target, 0, length());
    if (target == d->position && d->discardUntil < 0)
        return target;
    State& s = *d;
    if (s.lengthExact && target >= s.length) {
        s.pending.clear();
        s.pendingOffset = 0;
        s.atEnd = true;
        s.discardUntil = -1;
        s.position = s.length;
        return s.position;
    }
    if (s.headerless && s.headerless->packing == HeaderlessPacking::Interleaved) {
        const int frameBytes = s.channels * s.headerless->bitsPerSample / 8;
        s.pending.clear();
        s.pendingOffset = 0;
        if (s.file->seek(target * frameBytes)) {
            avcodec_flush_buffers(s.codec.get());
            s.atEnd = s.failed = s.flushing = false;
            s.position = target;
            return target;
        }
    } else if (!s.headerless && s.haveStartPts && HasExactTimestamps(s.info.codec)) {
        const int64_t ts = s.startPts + av_rescale_q(target, AVRational{1, s.rate}, s.timeBase);
        s.pending.clear();
        s.pendingOffset = 0;
        if (av_seek_frame(s.container.get(), s.streamIndex, ts, AVSEEK_FLAG_BACKWARD) >= 0) {
            avcodec_flush_buffers(s.codec.get());
            s.atEnd = s.failed = s.flushing = false;
            s.discardUntil = target;
            if (const std::optional<int64_t> reached = landOnTarget())
                return *reached;
        }
    } else if (!s.headerless && s.haveStartPts) {
        if (const std::optional<int64_t> reached = seekByIndex(target))
            return *reached;
    }
    return seekByCounting(target);
}

std::optional<int64_t> FfmpegDecoder::landOnTarget()
{
    State& s = *d;
    s.decodeMore();
    if (!s.failed && s.discardUntil < 0)
        return s.position;
    if (!s.failed && s.atEnd) {
        // The target lay past the true end.
        s.discardUntil = -1;
        s.length = s.position;
        s.lengthExact = true;
        return s.position;
    }
    return std::nullopt;
}

// Jumps to the lead's first packet before the target's and decodes from
// there, dropping what comes before the target.
std::optional<int64_t> FfmpegDecoder::seekByIndex(int64_t target)
{
    State& s = *d;
    const std::optional<SeekLead> lead = IndexedSeekLead(s.info.codec, s.container->iformat->name);
    if (!lead)
        return std::nullopt;
    State::SeekIndex& x = s.seekIndex;
    if (x.building.valid()) {
        // The pass prepareSeeking started, waited for unless a newer seek
        // comes first.
        while (x.building.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
            if (s.isInterrupted())
                return s.position;
        x.index = x.building.get();
        x.tried = true;
    }
    if (!x.tried) {
        x.index = s.buildIndex();
        // A pass cut short by a newer seek is taken again by the next one.
        if (!x.index && s.isInterrupted())
            return s.position;
        x.tried = true;
    }
    if (!x.index)
        return std::nullopt;
    const int64_t ts = s.startPts + av_rescale_q(target, AVRational{1, s.rate}, s.timeBase);
    const size_t from =
        x.index->leadStart(x.index->packetAt(ts), lead->packets, lead->reservoirBytes, lead->headerBytes);
    if (!s.jumpToEntry(from)) {
        // The demuxer may stand anywhere now: counting starts from the top.
        s.failed = true;
        return std::nullopt;
    }
    s.discardUntil = target;
    return landOnTarget();
}

// The exact way for streams whose timestamps cannot be trusted after a jump:
// decode and drop frames up to target, from the beginning when it lies
// behind the read position.
int64_t FfmpegDecoder::seekByCounting(int64_t target)
{
    if (target >= d->position && !d->failed && d->discardUntil < 0)
        return skipTo(target);
    QString error;
    // A reader on the caller's device starts again on that device.
    std::unique_ptr<FfmpegReader> fresh =
        d->file == &d->ownFile ? open(d->path, &error) : open(*d->file, d->path, &error);
    if (!fresh) {
        d->failed = true;
        return d->position;
    }
    const int64_t knownLength = d->lengthExact ? d->length : -1;
    std::unique_ptr<State> old = std::move(d);
    d = std::move(static_cast<FfmpegDecoder*>(fresh.get())->d);
    if (knownLength >= 0) {
        d->length = knownLength;
        d->lengthExact = true;
    }
    d->decodedFrames += old->decodedFrames;
    d->interrupted = std::move(old->interrupted);
    d->seekIndex = std::move(old->seekIndex);
    return skipTo(target);
}

int64_t FfmpegDecoder::skipTo(int64_t target)
{
    std::vector<int16_t> scratch;
    while (d->position < target && !d->isInterrupted()) {
        scratch.clear();
        const int step = int(std::min<int64_t>(target - d->position, 65536));
        if (read(step, scratch) == 0)
            break;
    }
    return d->position;
}

std::unique_ptr<FfmpegReader> OpenFfmpegDecoder(const QString& path, QString* error)
{
    return FfmpegDecoder::open(path, error);
}

std::unique_ptr<FfmpegReader> OpenFfmpegDecoderOn(QIODevice* device, const QString& path, QString* error)
{
    return FfmpegDecoder::open(*device, path, error);
}
