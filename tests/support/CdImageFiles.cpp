/*
 * Builds CUE/BIN test images: tracks lie back to back from sector 0 with no pregap, each track's
 * bytes follow from its mode, and the cue gives every track an INDEX 01 at its summed start in
 * minutes, seconds and sectors. WriteCdImage joins the track bytes, swaps each byte pair for a
 * big-endian image, then writes the BIN and a cue that names it.
 */
#include "support/CdImageFiles.h"

#include "support/TestFiles.h"
#include "support/ToneSignals.h"

#include <QDir>

#include <cstring>

namespace {

constexpr int kSectorBytes = 2352;
constexpr int kFramesPerSector = kSectorBytes / 4;

// Sums the sectors of the tracks before index, so track 0 starts at sector 0.
int32_t FirstSector(const TestCdImage& image, int index)
{
    int32_t first = 0;
    for (int i = 0; i < index; ++i)
        first += image.tracks[size_t(i)].sectors;
    return first;
}

// At 75 sectors a second, sector 4575 gives 01:01:00.
QString Msf(int32_t sector)
{
    return QStringLiteral("%1:%2:%3")
        .arg(sector / (75 * 60), 2, 10, QLatin1Char('0'))
        .arg(sector / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(sector % 75, 2, 10, QLatin1Char('0'));
}

}

QByteArray TrackBytes(const TestCdImage& image, int index)
{
    const TestCdTrack& track = image.tracks[size_t(index)];
    const int32_t first = FirstSector(image, index);
    QByteArray bytes;
    if (track.mode == "AUDIO" && track.noise) {
        // Loud white noise in the high bytes (a linear congruential
        // sequence of the track's own), a slow ramp in the low bytes: read
        // swapped it looks like a quiet smooth signal, the order a guess
        // from the audio would take.
        bytes.resize(qsizetype(track.sectors) * kSectorBytes);
        uint32_t state = 0x9e3779b9u * uint32_t(index + 1);
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
            state = state * 1664525u + 1013904223u;
            // The low byte rises by one every 128 samples and wraps after 255.
            bytes[i] = char(i / 256);
            bytes[i + 1] = char(state >> 24);
        }
    } else if (track.mode == "AUDIO") {
        // The counter starts at the track's first frame on the disc, so counts run on from the
        // previous track.
        const AudioBlock block = MakeCounter(int64_t(first) * kFramesPerSector, int64_t(track.sectors) * kFramesPerSector);
        bytes.resize(qsizetype(block.samples.size() * 2));
        std::memcpy(bytes.data(), block.samples.data(), size_t(bytes.size()));
    } else {
        bytes.resize(qsizetype(track.sectors) * kSectorBytes);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + index) & 0xff);
    }
    return bytes;
}

QByteArray CueSheetText(const QString& binName, const TestCdImage& image)
{
    QByteArray cue = "FILE \"" + binName.toUtf8() + (image.bigEndian ? "\" MOTOROLA\r\n" : "\" BINARY\r\n");
    for (const QString& line : image.testLines)
        cue += line.toUtf8() + "\r\n";
    int session = 1;
    for (size_t i = 0; i < image.tracks.size(); ++i) {
        const TestCdTrack& t = image.tracks[i];
        // A session line is written when the number changes, and before the first track when that
        // is not session 1.
        if (t.session != session || (i == 0 && t.session != 1)) {
            session = t.session;
            cue += QStringLiteral("REM SESSION %1\r\n").arg(session, 2, 10, QLatin1Char('0')).toUtf8();
        }
        // Track numbers count across the whole disc, not per session.
        cue += QStringLiteral("  TRACK %1 %2\r\n    INDEX 01 %3\r\n")
                   .arg(i + 1, 2, 10, QLatin1Char('0'))
                   .arg(t.mode)
                   .arg(Msf(FirstSector(image, int(i))))
                   .toUtf8();
    }
    return cue;
}

QString WriteCdImage(const QString& folder, const QString& name, const TestCdImage& image)
{
    QByteArray bin;
    for (size_t i = 0; i < image.tracks.size(); ++i)
        bin += TrackBytes(image, int(i));
    // Swapping after all tracks are joined turns every little-endian sample big-endian, matching
    // the MOTOROLA FILE line.
    if (image.bigEndian)
        for (qsizetype i = 0; i + 1 < bin.size(); i += 2)
            std::swap(bin[i], bin[i + 1]);
    const QString cuePath = QDir(folder).filePath(name + ".cue");
    WriteWholeFile(QDir(folder).filePath(name + ".bin"), bin);
    WriteWholeFile(cuePath, CueSheetText(name + ".bin", image));
    return cuePath;
}

QByteArray WavData(const QByteArray& wav)
{
    const qsizetype data = wav.indexOf("data");
    // Takes everything after the first "data" and its 4-byte size field; the size field itself is
    // not checked.
    if (!wav.startsWith("RIFF") || data < 0 || data + 8 > wav.size())
        return {};
    return wav.mid(data + 8);
}

QByteArray TrackWithDeadSector(const QByteArray& track, int32_t dead, int action)
{
    // With dead = 2, head holds bytes 0 to 4703 and tail starts at byte 7056.
    const QByteArray head = track.left(qsizetype(dead) * kSectorBytes);
    const QByteArray tail = track.mid(qsizetype(dead + 1) * kSectorBytes);
    switch (action) {
    case 1: return head + QByteArray(kSectorBytes, '\0') + tail;
    case 2: return head + tail;
    // Any other action, 0 included, stops before the dead sector.
    default: return head;
    }
}
