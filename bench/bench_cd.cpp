// The grab road of the ripper on a 74-minute image drive, unthrottled:
// - the WAV grab against a bare libcdio loop that reads the same sectors and
//   writes their bytes (should be at least 0.9 of its speed);
// - MP3 (CBR 128) and Ogg Vorbis (quality 5) grabs against bare libmp3lame
//   and libvorbis encoding the same audio from memory (within 10%);
// - each secure read mode as a ratio to Burst.
// The ratios are the counters of the last benchmark, "Ratios".
// TUNEMILL_BENCH_CD_MINUTES shortens the disc for a quick run.

#include "platform/audio/AudioFile2.h"
#include "platform/cd/AudioCDGrabber2.h"

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <cdio/cdio.h>
#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cstring>
#include <map>
#include <numbers>
#include <cmath>
#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The program builds one synthetic audio image once in a temporary folder and times each contender
// over it with a steady clock, one iteration each, handing that wall time to the framework as
// manual time. Each run's seconds go into a shared map under a fixed key, and the last benchmark
// reads that map to form ratios. The ratios therefore need every benchmark to run before it in the
// same process. Grabs drive the ripper at the cue image through environment variables, while the
// bare contenders read the same bin through libcdio or a memory map.
constexpr int kSector = 2352;
constexpr int kChunk = 25;  // sectors per read, as the grabber reads

int Minutes()
{
    const int m = qEnvironmentVariableIntValue("TUNEMILL_BENCH_CD_MINUTES");
    // Zero, negative or unset gives the full 74 minutes.
    return m > 0 ? m : 74;
}

int32_t Sectors()
{
    // 75 sectors per second of audio, so 74 minutes is 333,000 sectors and 2 minutes is 9,000.
    return Minutes() * 60 * 75;
}

QString Folder()
{
    // Static, so the folder lasts until the process exits, and every file the benchmarks write
    // sits under it.
    static QTemporaryDir dir;
    return dir.path();
}

// One audio track of music-like content (two tones), written once.
QString ImageCue()
{
    // The image is built on the first call only. Each outer step writes one second (75 sectors),
    // and since Sectors() is always a multiple of 75, the bin is exactly Sectors() * kSector
    // bytes, which MappedBin relies on.
    static const QString cue = [] {
        const QString bin = Folder() + "/disc.bin";
        QFile file(bin);
        file.open(QIODevice::WriteOnly);
        // 75 * 2352 / 2 = 88,200 samples, that is 44,100 stereo frames.
        std::vector<int16_t> chunk(size_t(75) * kSector / 2);
        int64_t frame = 0;
        for (int32_t s = 0; s < Sectors(); s += 75) {
            for (size_t i = 0; i < chunk.size(); i += 2, ++frame) {
                // frame keeps counting across chunks so both tones run on without a jump at each
                // second; the right channel is the left negated.
                const double t = double(frame) / 44100;
                const auto v = int16_t(9000 * std::sin(2 * std::numbers::pi * 440 * t) + 2000 * std::sin(2 * std::numbers::pi * 3100 * t));
                chunk[i] = v;
                chunk[i + 1] = int16_t(-v);
            }
            file.write(reinterpret_cast<const char*>(chunk.data()), qint64(chunk.size() * 2));
        }
        file.close();
        const QString path = Folder() + "/disc.cue";
        QFile c(path);
        c.open(QIODevice::WriteOnly);
        // One audio track covering the whole bin from its start.
        c.write("FILE \"disc.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n");
        return path;
    }();
    return cue;
}

std::map<std::string, double>& Seconds()
{
    static std::map<std::string, double> seconds;
    return seconds;
}

template <typename F>
void Timed(benchmark::State& state, const std::string& name, F run)
{
    // Called before the loop so building the image is never part of a measured time.
    ImageCue();  // written once, outside the timing
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(s);
        // Each iteration overwrites the key; with Iterations(1) it holds the single run.
        Seconds()[name] = s;
    }
    // Audio seconds per wall second, e.g. 74 minutes grabbed in 148 s gives 30.
    state.counters["x_realtime"] = Minutes() * 60.0 / Seconds()[name];
}

void GrabOnce(int mode, const QString& name, const std::function<void(AudioFile2&)>& format = {})
{
    // The cue path reaches the grabber through the environment, with real drives off, and both are
    // set before the scan below.
    qputenv("TUNEMILL_REAL_DRIVES", "0");
    qputenv("TUNEMILL_CD_DRIVES", ImageCue().toUtf8());
    AudioCDGrabber2 grabber;
    grabber.ScanBuses();
    grabber.ReadDiscInfo();
    grabber.SetReadMode(mode);
    if (format)
        format(*grabber.OutputFile());
    // The grab runs on the event loop; the loop ends only when progress reports exactly 100, and
    // it is not entered when GrabToFile returns nonzero.
    QEventLoop loop;
    QObject::connect(&grabber, &AudioCDGrabber2::OperationProgress, &loop, [&](double p) {
        if (p == 100.0)
            loop.quit();
    });
    if (grabber.GrabToFile(Folder() + "/" + name) == 0)
        loop.exec();
    // The removal happens inside the timed run, so it counts toward the grab's time.
    QFile::remove(Folder() + "/" + name);
}

// The BIN mapped into memory, for the bare encoders.
struct MappedBin {
    // The length comes from Sectors() rather than the file; it matches because ImageCue writes
    // exactly that many bytes.
    MappedBin()
    {
        ImageCue();
        fd = ::open(QFile::encodeName(Folder() + "/disc.bin").constData(), O_RDONLY);
        size = size_t(Sectors()) * kSector;
        data = static_cast<const int16_t*>(::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0));
    }
    ~MappedBin()
    {
        ::munmap(const_cast<int16_t*>(data), size);
        ::close(fd);
    }
    int fd;
    size_t size;
    const int16_t* data;
};

void BM_BareCdioRead(benchmark::State& state)
{
    // Reads kChunk sectors per call, the same size the grabber reads, so both sides do the same
    // number of reads.
    Timed(state, "bare_read", [] {
        // The bare road of a WAV grab: read the sectors, write their bytes.
        CdIo_t* cdio = cdio_open_cue(QFile::encodeName(ImageCue()).constData());
        FILE* file = std::fopen(QFile::encodeName(Folder() + "/bare.pcm").constData(), "wb");
        std::vector<uint8_t> buffer(size_t(kChunk) * kSector);
        for (int32_t s = 0; s < Sectors(); s += kChunk) {
            // Clamps the last read to the end of the disc; as Sectors() is a multiple of 4,500 and
            // so of 25, every read is full.
            const int n = std::min<int32_t>(kChunk, Sectors() - s);
            cdio_read_audio_sectors(cdio, buffer.data(), s, uint32_t(n));
            std::fwrite(buffer.data(), kSector, size_t(n), file);
        }
        std::fclose(file);
        cdio_destroy(cdio);
    });
}

void BM_GrabWav(benchmark::State& state)
{
    // The range runs 1 to 4, one read mode per benchmark, each stored under its own key; mode 1 is
    // the Burst baseline of the ratios.
    const int mode = int(state.range(0));
    Timed(state, "wav_mode" + std::to_string(mode), [mode] { GrabOnce(mode, "grab.wav"); });
}

void BM_GrabMp3(benchmark::State& state)
{
    // Encoding grabs use read mode 1, so their time differs from the WAV grab mainly by the
    // encoder.
    Timed(state, "mp3", [] { GrabOnce(1, "grab.mp3", [](AudioFile2& f) { f.SetFormatMP3(44100, 128, 2); }); });
}

void BM_GrabOgg(benchmark::State& state)
{
    Timed(state, "ogg", [] { GrabOnce(1, "grab.ogg", [](AudioFile2& f) { f.SetFormatOggVorbis(44100, 2, 128, 0, 0, 500); }); });
}

void BM_BareLame(benchmark::State& state)
{
    MappedBin bin;
    Timed(state, "bare_mp3", [&] {
        lame_global_flags* lame = lame_init();
        lame_set_in_samplerate(lame, 44100);
        lame_set_num_channels(lame, 2);
        lame_set_brate(lame, 128);
        lame_init_params(lame);
        // 25 * 2352 / 4 = 14,700 stereo frames per call, the grabber's chunk.
        const int frames = kChunk * kSector / 4;
        // 14,700 * 5 / 4 + 7,200 = 25,575 bytes of room for one call's output.
        std::vector<unsigned char> out(size_t(frames) * 5 / 4 + 7200);
        FILE* file = std::fopen(QFile::encodeName(Folder() + "/bare.mp3").constData(), "wb");
        for (size_t f = 0; f < bin.size / 4; f += size_t(frames)) {
            const int n = int(std::min<size_t>(size_t(frames), bin.size / 4 - f));
            // f counts frames, and the data is interleaved 16-bit, so frame f begins at sample f *
            // 2.
            const int bytes = lame_encode_buffer_interleaved(lame, const_cast<short*>(bin.data + f * 2), n, out.data(), int(out.size()));
            // A negative return writes nothing.
            std::fwrite(out.data(), 1, size_t(std::max(0, bytes)), file);
        }
        // Emits the frames lame still holds after the last input.
        const int bytes = lame_encode_flush(lame, out.data(), int(out.size()));
        std::fwrite(out.data(), 1, size_t(std::max(0, bytes)), file);
        std::fclose(file);
        lame_close(lame);
    });
}

void BM_BareVorbis(benchmark::State& state)
{
    MappedBin bin;
    Timed(state, "bare_ogg", [&] {
        vorbis_info info;
        vorbis_info_init(&info);
        // 0.5 is the library's scale for quality 5.
        vorbis_encode_init_vbr(&info, 2, 44100, 0.5f);
        vorbis_comment comment;
        vorbis_comment_init(&comment);
        vorbis_dsp_state dsp;
        vorbis_analysis_init(&dsp, &info);
        vorbis_block block;
        vorbis_block_init(&dsp, &block);
        ogg_stream_state stream;
        ogg_stream_init(&stream, 1);
        FILE* file = std::fopen(QFile::encodeName(Folder() + "/bare.ogg").constData(), "wb");
        ogg_packet header, headerComment, headerCode;
        vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &headerComment);
        ogg_stream_packetin(&stream, &headerCode);
        ogg_page page;
        // Flush puts the three header packets on their own pages before any audio page.
        while (ogg_stream_flush(&stream, &page)) {
            std::fwrite(page.header, 1, size_t(page.header_len), file);
            std::fwrite(page.body, 1, size_t(page.body_len), file);
        }
        // Takes every block ready so far, analyses it and writes each page as it fills, so the
        // encoder never holds more than a chunk's backlog.
        auto drain = [&] {
            ogg_packet packet;
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    while (ogg_stream_pageout(&stream, &page)) {
                        std::fwrite(page.header, 1, size_t(page.header_len), file);
                        std::fwrite(page.body, 1, size_t(page.body_len), file);
                    }
                }
            }
        };
        const int frames = kChunk * kSector / 4;
        for (size_t f = 0; f < bin.size / 4; f += size_t(frames)) {
            const int n = int(std::min<size_t>(size_t(frames), bin.size / 4 - f));
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) {
                // Deinterleaves and scales 16-bit samples into -1 to just under 1.
                buffer[0][i] = float(bin.data[(f + size_t(i)) * 2]) / 32768.0f;
                buffer[1][i] = float(bin.data[(f + size_t(i)) * 2 + 1]) / 32768.0f;
            }
            vorbis_analysis_wrote(&dsp, n);
            drain();
        }
        // Writing 0 marks the end of input, so the last drain emits the final blocks and page.
        vorbis_analysis_wrote(&dsp, 0);
        drain();
        std::fclose(file);
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    });
}

void BM_Ratios(benchmark::State& state)
{
    // The loop body is empty; the counters are computed afterwards from times the earlier
    // benchmarks stored.
    for (auto _ : state) {
    }
    auto& s = Seconds();
    // Gives 0 when either key is missing or the denominator is not positive.
    auto ratio = [&](const char* a, const char* b) { return s.count(a) && s.count(b) && s[b] > 0 ? s[a] / s[b] : 0.0; };
    // Bare time over grab time, so above 1 means the grab is quicker; e.g. 40 s bare and 44 s grab
    // give 0.91.
    state.counters["wav_speed_vs_bare_read"] = ratio("bare_read", "wav_mode1");
    state.counters["mp3_time_vs_bare_lame"] = ratio("mp3", "bare_mp3");
    state.counters["ogg_time_vs_bare_vorbis"] = ratio("ogg", "bare_ogg");
    state.counters["synch_time_vs_burst"] = ratio("wav_mode2", "wav_mode1");
    state.counters["secure_time_vs_burst"] = ratio("wav_mode3", "wav_mode1");
    state.counters["paranoid_time_vs_burst"] = ratio("wav_mode4", "wav_mode1");
}

}

// Registration order is run order, and Ratios must come last to see every key.
BENCHMARK(BM_BareCdioRead)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GrabWav)->DenseRange(1, 4)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BareLame)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GrabMp3)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BareVorbis)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_GrabOgg)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Ratios)->Iterations(1);
