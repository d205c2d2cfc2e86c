/*
 * Supports the CD writer tests: a temporary recorder folder and the environment that points the
 * writer's scan at it, a log that turns each writer signal into a text line, WAV files of counter
 * frames, and a read-back of a burned cue image with the gap before each track. The log must exist
 * before the writer starts, or its connections miss early signals; waitForEnd then spins the event
 * loop until the log shows an end.
 */
#include "support/BurnFixture.h"

#include "platform/cd/virtual/CdImageDrive.h"
#include "platform/cd/virtual/DiscCommit.h"

#include "support/TestFiles.h"
#include "support/TestWav.h"
#include "support/ToneSignals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>

RecorderFolder::RecorderFolder(const QByteArray& ini)
{
    // An empty ini leaves the folder without recorder.ini.
    if (!ini.isEmpty())
        setIni(ini);
}

void RecorderFolder::setIni(const QByteArray& ini) const
{
    WriteWholeFile(file("recorder.ini"), ini);
}

QList<QByteArray> RecorderFolder::discFiles() const
{
    return {ReadWholeFile(file("disc.cue")), ReadWholeFile(file("disc.bin")), ReadWholeFile(file("disc.state"))};
}

QStringList RecorderFolder::strayFiles() const
{
    // Hidden names count too, so a stray dot file shows; . and .. do not.
    QStringList names = QDir(path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const char* known : {"disc.cue", "disc.bin", "disc.state", "recorder.ini"})
        names.removeAll(QString::fromLatin1(known));
    // The lock files stay once a write has made them.
    names.removeAll(RecorderLockName());
    names.removeAll(DiscLockName());
    return names;
}

void UseBurnDirs(const QStringList& entries)
{
    qputenv("TUNEMILL_BURN_DIR", entries.join(':').toLocal8Bit());
    qputenv("TUNEMILL_REAL_DRIVES", "0");
}

WriterLog::WriterLog(AudioCDWriter2& writer)
{
    QObject::connect(&writer, &AudioCDWriter2::OperationProgress, [this, &writer](int16_t percent) {
        progress.emplace_back(writer.CurrentOperation(), writer.WriteStage(), percent);
        // Progress is kept twice: as a tuple for number checks and as a text line, which ends()
        // scans.
        lines << QStringLiteral("progress %1 %2 %3").arg(writer.CurrentOperation()).arg(writer.WriteStage()).arg(percent);
    });
    QObject::connect(&writer, &AudioCDWriter2::ErrorEx, [this](int32_t code, const QString& text) {
        lines << QStringLiteral("error %1 %2").arg(code).arg(text);
    });
    QObject::connect(&writer, &AudioCDWriter2::MediaChange, [this] { lines << QStringLiteral("media"); });
}

int WriterLog::ends() const
{
    int n = 0;
    // One count per line: a progress line whose percent is 100, or any error; an error text that
    // also ends in " 100" still counts once.
    for (const QString& line : lines)
        if (line.startsWith("error") || line.endsWith(" 100"))
            ++n;
    return n;
}

bool WriterLog::waitForEnd(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // processEvents with a time limit never waits; this timer wakes the
    // waiting loop to look at the deadline.
    QTimer wake;
    wake.start(20);
    while (ends() == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Anything queued behind the end would show now.
    QCoreApplication::processEvents();
    return ends() > 0;
}

QByteArray WriteCounterWav(const QString& path, int64_t firstFrame, int64_t frames, int sampleRate, int channels)
{
    const AudioBlock block = MakeCounter(firstFrame, frames, sampleRate, channels);
    if (!WriteWav(path, block))
        return {};
    // Two bytes per 16-bit sample, straight from the block; an empty array means the WAV was not
    // written.
    return QByteArray(reinterpret_cast<const char*>(block.samples.data()), qsizetype(block.samples.size() * 2));
}

namespace {

QByteArray ReadSectors(CdDrive& drive, int32_t first, int32_t count, QString& error)
{
    QByteArray bytes(qsizetype(count) * kCdSectorBytes, Qt::Uninitialized);
    // A count of 0 reads nothing and gives an empty array; on a failed read the bytes stay as
    // allocated and error names the range, replacing any earlier error.
    if (count > 0 && drive.readAudio(first, count, reinterpret_cast<uint8_t*>(bytes.data())) != CdReadResult::Ok)
        error = QStringLiteral("sectors %1..%2 did not read").arg(first).arg(first + count - 1);
    return bytes;
}

}

RippedDisc RipBack(const QString& cuePath)
{
    RippedDisc ripped;
    CdImageDrive drive(cuePath);
    CdDisc disc;
    if (!drive.readDisc(disc, ripped.error))
        return ripped;
    if (disc.media != CdMedia::Disc) {
        ripped.error = QStringLiteral("no disc");
        return ripped;
    }
    // end is the sector after the previous track, so the first gap spans the sectors before the
    // first track: a track at 0 of 75 sectors, then one at 225, gives the second a gap of 150
    // sectors.
    int32_t end = 0;
    for (size_t s = 0; s < disc.sessions.size(); ++s) {
        for (const CdTrack& t : disc.sessions[s].tracks) {
            RippedTrack track;
            track.session = int(s) + 1;
            track.number = t.number;
            // Reading goes on after a failure, so every track is listed and error holds the last
            // failure.
            track.gap = ReadSectors(drive, end, t.firstSector - end, ripped.error);
            track.audio = ReadSectors(drive, t.firstSector, t.sectors, ripped.error);
            end = t.firstSector + t.sectors;
            ripped.tracks.push_back(track);
        }
    }
    return ripped;
}

BurnImage FilledImage(const QTemporaryDir& dir, char fill, int sectors)
{
    BurnImage image;
    image.binPath = dir.filePath(QStringLiteral("layout-%1.bin").arg(fill));
    WriteWholeFile(image.binPath, QByteArray(qsizetype(sectors) * kCdSectorBytes, fill));
    image.tracks.push_back({0, sectors});
    return image;
}

RecorderResult WriteSession(ImageRecorder& recorder, const BurnImage& image, bool finalize)
{
    QuietRecorderMonitor monitor;
    WriteSettings settings;
    settings.finalize = finalize;
    return recorder.write(image, settings, monitor);
}
