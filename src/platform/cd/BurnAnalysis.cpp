/*
 * Decodes the tracks to be burnt into one raw CD-audio image in a fresh temporary folder, then
 * writes a cue sheet for it. TrackPcmBytes estimates each track's size for progress, and
 * CheckTempSpace tests whether the temp root can hold a layout. AnalyseTracks converts each track
 * to 44,100 Hz stereo and appends it to the bin, adding silence for pregaps and sector padding,
 * and records each track's sectors. Any failure drops the folder and returns only the error.
 */
#include "BurnAnalysis.h"

#include "BurnCueSheet.h"
#include "BurnLayout.h"
#include "CdWriterErrors.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/PcmConverter.h"

#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

constexpr int CdRate = 44100;
constexpr int CdChannels = 2;
// One block read is a quarter second at the CD rate: 11,025 frames.
constexpr int ReadFrames = 44100 / 4;

bool WriteSilence(QFile& out, int64_t bytes)
{
    // Silence goes out in 64 KiB chunks from one shared zero buffer, so 150,000 bytes take 65,536,
    // 65,536 and 18,928; a count of zero or less writes nothing and succeeds.
    static const QByteArray zeros(64 * 1024, '\0');
    while (bytes > 0) {
        const qint64 n = std::min<int64_t>(bytes, zeros.size());
        if (out.write(zeros.constData(), n) != n)
            return false;
        bytes -= n;
    }
    return true;
}

// Writes the samples' raw bytes in one call; a short write counts as failure.
bool WriteSamples(QFile& out, const std::vector<int16_t>& samples)
{
    const qint64 bytes = qint64(samples.size() * sizeof(int16_t));
    // CD audio is little-endian, as are our samples.
    return out.write(reinterpret_cast<const char*>(samples.data()), bytes) == bytes;
}

}

int64_t TrackPcmBytes(const QString& path)
{
    AudioFile2 file;
    if (file.OpenFile(path) < 0 || file.PCMSampleRate() <= 0)
        return 0;
    // The reported length is rescaled from the file's rate to 44,100 Hz, rounding up, at 4 bytes a
    // frame: 48,000 at 48,000 Hz gives 44,100 frames, 176,400 bytes. A file that does not open
    // gives 0.
    const int64_t frames = (int64_t(file.Length()) * CdRate + file.PCMSampleRate() - 1) / file.PCMSampleRate();
    return frames * CdChannels * 2;
}

RecorderResult CheckTempSpace(const QString& tempRoot, int64_t layoutSectors)
{
    const QStorageInfo storage(tempRoot);
    const int64_t needed = layoutSectors * BurnLayout::AudioSectorBytes;
    // Fails when the root is not a folder, its volume is unknown or read-only, or free space is
    // below the layout's sectors times the sector size; the text gives the need in MB to one
    // decimal.
    if (!QFileInfo(tempRoot).isDir() || !storage.isValid() || storage.isReadOnly() || storage.bytesAvailable() < needed)
        return {CdWriterError::NoTempSpace,
                QStringLiteral("The temporary folder %1 cannot hold the %2 MB of the analysed tracks")
                    .arg(tempRoot)
                    .arg(double(needed) / (1024 * 1024), 0, 'f', 1)};
    return {};
}

BurnAnalysis AnalyseTracks(const QStringList& paths, int writeMode, const QString& tempRoot,
                           const std::function<void(int)>& percent, const std::function<bool()>& cancelled)
{
    BurnAnalysis analysis;
    // Every failure goes through here: dropping the temporary folder deletes what was written, and
    // the image is emptied so the caller finds only the result.
    auto fail = [&](int32_t code, const QString& text) {
        analysis.folder.reset();
        analysis.image = {};
        analysis.result = {code, text};
        return std::move(analysis);
    };
    analysis.folder = std::make_unique<QTemporaryDir>(tempRoot + "/tunemill-burn-XXXXXX");
    if (!analysis.folder->isValid())
        return fail(CdWriterError::NoTempSpace, "Cannot make a temporary folder in " + tempRoot);
    analysis.image.binPath = analysis.folder->filePath("layout.bin");
    analysis.image.cuePath = analysis.folder->filePath("layout.cue");

    // Progress is counted in the frames the tracks say they hold.
    std::vector<int64_t> expected;
    int64_t expectedTotal = 0;
    for (const QString& path : paths) {
        // Bytes over 4 give CD frames; each track counts at least 1, so with any tracks the total
        // is never zero and the percentage below never divides by zero.
        expected.push_back(std::max<int64_t>(TrackPcmBytes(path) / 4, 1));
        expectedTotal += expected.back();
    }

    QFile out(analysis.image.binPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
    int64_t doneFrames = 0;
    int lastPercent = -1;
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        BurnImageTrack track;
        // In track-at-once mode each track after the first is preceded in the bin by a pregap of
        // silence, recorded in the track.
        if (writeMode == BurnLayout::TrackAtOnce && i > 0) {
            track.gapSectors = BurnLayout::PregapSectors;
            if (!WriteSilence(out, track.gapSectors * BurnLayout::AudioSectorBytes))
                return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
        }
        if (!QFileInfo(path).isFile())
            return fail(CdWriterError::BadTrack, "The track file is missing: " + path);
        AudioFile2 file;
        if (file.OpenFile(path) < 0)
            return fail(CdWriterError::BadTrack, "The track does not decode: " + path + " (" + file.ErrorText() + ")");
        PcmConverter converter(file.PCMSampleRate(), file.PCMChannels(), CdRate, CdChannels);
        if (!converter.valid())
            return fail(CdWriterError::BadTrack, "The track cannot be brought to CD audio: " + path);
        int64_t bytes = 0;
        for (;;) {
            if (cancelled())
                return fail(CdWriterError::UserAbort, QStringLiteral("Write aborted"));
            const AudioBlock block = file.ReadArray(ReadFrames);
            if (block.empty())
                break;
            // CD audio already: no copy through the converter.
            const std::vector<int16_t> converted = converter.passThrough()
                                                       ? std::vector<int16_t>()
                                                       : converter.convert(block.samples.data(), int(block.frames()));
            const std::vector<int16_t>& pcm = converter.passThrough() ? block.samples : converted;
            if (!WriteSamples(out, pcm))
                return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
            bytes += qint64(pcm.size() * sizeof(int16_t));
            // Progress is rescaled to CD frames per block and truncated (11,025 frames at 48,000
            // Hz count as 10,129); the percent holds at 99 until the cue is written and is
            // reported only when it changes.
            doneFrames += block.frames() * CdRate / std::max(file.PCMSampleRate(), 1);
            const int p = int(std::min<int64_t>(doneFrames * 100 / expectedTotal, 99));
            if (p != lastPercent)
                percent(lastPercent = p);
        }
        // An empty block ends the loop both at the end and on a decoding error, so the status
        // tells the two apart.
        if (file.Status() < 0)
            return fail(CdWriterError::BadTrack, "The track does not decode: " + path + " (" + file.ErrorText() + ")");
        // Samples still held inside the converter are written after the last block.
        const std::vector<int16_t> tail = converter.flush();
        if (!WriteSamples(out, tail))
            return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
        bytes += qint64(tail.size() * sizeof(int16_t));
        if (bytes == 0)
            return fail(CdWriterError::BadTrack, "The track holds no sound: " + path);
        // The silence that follows pads the track out to the whole sectors TrackSectors gives, so
        // the next track starts on a sector boundary.
        track.sectors = BurnLayout::TrackSectors(bytes);
        if (!WriteSilence(out, track.sectors * BurnLayout::AudioSectorBytes - bytes))
            return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath);
        analysis.image.tracks.push_back(track);
    }
    // Buffered data is flushed and checked here, so a full disk is reported before the cue is
    // made.
    if (!out.flush() || out.error() != QFile::NoError)
        return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.binPath + ": " + out.errorString());
    out.close();

    QFile cue(analysis.image.cuePath);
    const QByteArray text = (CueFileLine(analysis.image.binPath) + CueSessionLines(analysis.image.tracks, 1, 1, 0)).toUtf8();
    if (!cue.open(QIODevice::WriteOnly) || cue.write(text) != text.size() || !cue.flush())
        return fail(CdWriterError::NoTempSpace, "Cannot write " + analysis.image.cuePath);
    percent(100);
    return analysis;
}
