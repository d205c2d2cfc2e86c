#include "BurnAnalysis.h"

#include "BurnCueSheet.h"
#include "CdWriterErrors.h"
#include "DiscLayout.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/PcmConverter.h"
#include "platform/files/FolderDescriptors.h"
#include "platform/files/LeftoverSweep.h"
#include "platform/files/OwnedTemporaries.h"
#include "platform/jobs/BlockRing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <atomic>
#include <optional>
#include <thread>

namespace {

constexpr int ReadFrames = kCdSampleRate / 4;

// Writes the BIN on a thread of its own, so that decoding goes on while the
// disk takes the blocks before. Bytes are gathered into chunks of a ring
// that keeps their storage; at most a few chunks wait, so memory stays small
// whatever the layout.
class BinWriter {
public:
    explicit BinWriter(QFile& out) : out_(out), thread_([this] { run(); }) {}
    ~BinWriter() { abandon(); }
    BinWriter(const BinWriter&) = delete;
    BinWriter& operator=(const BinWriter&) = delete;

    // False once a write has failed.
    bool append(const char* data, int64_t bytes)
    {
        while (bytes > 0) {
            if (!filling_ && !(filling_ = nextChunk()))
                return false;
            const int64_t n = std::min<int64_t>(bytes, ChunkBytes - filling_->size());
            filling_->append(data, qsizetype(n));
            data += n;
            bytes -= n;
            if (filling_->size() == ChunkBytes)
                hand();
        }
        return !failed_;
    }
    bool appendZeros(int64_t bytes)
    {
        static const QByteArray zeros(64 * 1024, '\0');
        while (bytes > 0) {
            const int64_t n = std::min<int64_t>(bytes, zeros.size());
            append(zeros.constData(), n);
            bytes -= n;
        }
        return !failed_;
    }
    // Waits until every byte is written; true when all went out.
    bool finish()
    {
        if (filling_ && !filling_->isEmpty())
            hand();
        stop();
        return !failed_;
    }
    // Stops at once; what was not written yet is dropped.
    void abandon()
    {
        dropping_ = true;
        stop();
    }

private:
    static constexpr qsizetype ChunkBytes = 1 << 20;
    // Four chunks waiting, one on its way to the disk, one being filled.
    static constexpr int RingChunks = 6;

    // Null once the ring is closed (a write failed).
    QByteArray* nextChunk()
    {
        QByteArray* chunk = ring_.beginPush();
        if (chunk) {
            chunk->resize(0);
            chunk->reserve(ChunkBytes);
        }
        return chunk;
    }
    void hand()
    {
        ring_.endPush();
        filling_ = nullptr;
    }
    void stop()
    {
        ring_.close();
        if (thread_.joinable())
            thread_.join();
    }
    void run()
    {
        while (const QByteArray* chunk = ring_.pop()) {
            if (dropping_ || failed_)
                continue;
            if (out_.write(chunk->constData(), chunk->size()) != chunk->size()) {
                failed_ = true;
                ring_.close();  // the decoder stops at its next chunk
            }
        }
    }

    QFile& out_;
    BlockRing<QByteArray> ring_{RingChunks};
    QByteArray* filling_ = nullptr;  // the producer's slot, between beginPush and endPush
    std::atomic<bool> failed_{false};
    std::atomic<bool> dropping_{false};
    std::thread thread_;  // last: it starts once everything above is made
};

}

int64_t TrackPcmBytes(const QString& path)
{
    AudioFile2 file;
    if (file.OpenFile(path) < 0 || file.PCMSampleRate() <= 0)
        return 0;
    const int64_t frames = (int64_t(file.Length()) * kCdSampleRate + file.PCMSampleRate() - 1) / file.PCMSampleRate();
    return frames * kCdChannels * 2;
}

RecorderResult CheckTempSpace(const QString& tempRoot, int64_t layoutSectors)
{
    const QStorageInfo storage(tempRoot);
    const int64_t needed = layoutSectors * kCdSectorBytes;
    if (!QFileInfo(tempRoot).isDir() || !storage.isValid() || storage.isReadOnly() || storage.bytesAvailable() < needed)
        return {CdWriterError::NoTempSpace,
                QStringLiteral("The temporary folder %1 cannot hold the %2 MB of the analysed tracks")
                    .arg(tempRoot)
                    .arg(double(needed) / (1024 * 1024), 0, 'f', 1)};
    return {};
}

namespace {

// The analysis's progress, counted in the frames the tracks say they hold.
struct TrackProgress {
    int64_t expectedTotal;
    int64_t doneFrames;
    int lastPercent;
    const std::function<void(int)>& percent;

    void add(int64_t frames)
    {
        doneFrames += frames;
        const int p = int(std::min<int64_t>(doneFrames * 100 / expectedTotal, 99));
        if (p != lastPercent)
            percent(lastPercent = p);
    }
};

// Decodes the track at path as CD audio onto the BIN; bytes gets the PCM
// bytes it gave. Code 0 when the whole track went in.
RecorderResult AppendTrackAudio(const QString& path, BinWriter& bin, const QString& binPath, TrackProgress& progress,
                                const std::function<bool()>& cancelled, int64_t& bytes)
{
    const RecorderResult cannotWrite{CdWriterError::NoTempSpace, "Cannot write " + binPath};
    if (!QFileInfo(path).isFile())
        return {CdWriterError::BadTrack, "The track file is missing: " + path};
    AudioFile2 file;
    if (file.OpenFile(path) < 0)
        return {CdWriterError::BadTrack, "The track does not decode: " + path + " (" + file.ErrorText() + ")"};
    PcmConverter converter(file.PCMSampleRate(), file.PCMChannels(), kCdSampleRate, kCdChannels);
    if (!converter.valid())
        return {CdWriterError::BadTrack, "The track cannot be brought to CD audio: " + path};
    for (;;) {
        if (cancelled())
            return {CdWriterError::UserAbort, QStringLiteral("Write aborted")};
        const AudioBlock block = file.ReadArray(ReadFrames);
        if (block.empty())
            break;
        // CD audio already: no copy through the converter.
        const std::vector<int16_t> converted = converter.passThrough()
                                                   ? std::vector<int16_t>()
                                                   : converter.convert(block.samples.data(), int(block.frames()));
        const std::vector<int16_t>& pcm = converter.passThrough() ? block.samples : converted;
        // CD audio is little-endian, as are our samples.
        if (!bin.append(reinterpret_cast<const char*>(pcm.data()), qint64(pcm.size() * sizeof(int16_t))))
            return cannotWrite;
        bytes += qint64(pcm.size() * sizeof(int16_t));
        progress.add(block.frames() * kCdSampleRate / std::max(file.PCMSampleRate(), 1));
    }
    if (file.Status() < 0)
        return {CdWriterError::BadTrack, "The track does not decode: " + path + " (" + file.ErrorText() + ")"};
    const std::vector<int16_t> tail = converter.flush();
    if (!bin.append(reinterpret_cast<const char*>(tail.data()), qint64(tail.size() * sizeof(int16_t))))
        return cannotWrite;
    bytes += qint64(tail.size() * sizeof(int16_t));
    return {};
}

}

BurnAnalysis AnalyseTracks(const QStringList& paths, const std::vector<int64_t>& pcmBytes, int writeMode,
                           const QString& tempRoot, const std::function<void(int)>& percent,
                           const std::function<bool()>& cancelled)
{
    BurnAnalysis analysis;
    std::optional<BinWriter> bin;
    auto fail = [&](int32_t code, const QString& text) {
        if (bin)
            bin->abandon();
        analysis.folder.reset();
        analysis.image = {};
        analysis.result = {code, text};
        return std::move(analysis);
    };
    // The private work folder is checked on the descriptor the work folder
    // is then made in; a folder the user chose is theirs to name.
    const HeldFolder root =
        tempRoot.isEmpty() ? OpenPrivateWorkFolder() : HeldFolder(OpenFolder(tempRoot), QDir(tempRoot).absolutePath());
    const QString rootName = tempRoot.isEmpty() ? QStringLiteral("the cache folder") : tempRoot;
    if (!root.isValid())
        return fail(CdWriterError::NoTempSpace, "Cannot make a temporary folder in " + rootName);
    // Analyses of killed burns hold up to a disc's size each.
    RemoveDeadTemporaries(root, SweepPlace::HoldsOurFolders);
    analysis.folder = std::make_unique<OwnedWorkFolder>(root, QStringLiteral("tunemill-burn"));
    if (!analysis.folder->isValid())
        return fail(CdWriterError::NoTempSpace, "Cannot make a temporary folder in " + root.path());
    analysis.image.binPath = analysis.folder->filePath("layout.bin");
    analysis.image.cuePath = analysis.folder->filePath("layout.cue");

    // Progress is counted in the frames the tracks say they hold.
    int64_t expectedTotal = 0;
    for (int i = 0; i < paths.size(); ++i)
        expectedTotal += std::max<int64_t>((i < int(pcmBytes.size()) ? pcmBytes[i] : TrackPcmBytes(paths[i])) / 4, 1);

    // Both files are made through the work folder's descriptor.
    QFile out;
    const int binFd = analysis.folder->createFile(QStringLiteral("layout.bin"));
    if (binFd < 0 || !out.open(binFd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
    bin.emplace(out);
    TrackProgress progress{expectedTotal, 0, -1, percent};
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        BurnImageTrack track;
        if (writeMode == DiscLayout::TrackAtOnce && i > 0) {
            track.gapSectors = DiscLayout::PregapSectors;
            if (!bin->appendZeros(track.gapSectors * kCdSectorBytes))
                return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
        }
        int64_t bytes = 0;
        if (RecorderResult failed = AppendTrackAudio(path, *bin, analysis.image.binPath, progress, cancelled, bytes);
            failed.code != 0)
            return fail(failed.code, failed.text);
        if (bytes == 0)
            return fail(CdWriterError::BadTrack, "The track holds no sound: " + path);
        track.sectors = DiscLayout::TrackSectors(bytes);
        if (!bin->appendZeros(track.sectors * kCdSectorBytes - bytes))
            return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
        analysis.image.tracks.push_back(track);
    }
    if (!bin->finish() || out.error() != QFile::NoError)
        return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath + ": " + out.errorString());
    out.close();

    QFile cue;
    const QByteArray text = (CueFileLine(analysis.image.binPath) + CueSessionLines(analysis.image.tracks, 1, 1, 0)).toUtf8();
    const int cueFd = analysis.folder->createFile(QStringLiteral("layout.cue"));
    if (cueFd < 0 || !cue.open(cueFd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) || cue.write(text) != text.size() || !cue.flush())
        return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.cuePath);
    percent(100);
    return analysis;
}
