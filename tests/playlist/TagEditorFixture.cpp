/*
 * Writes real small audio files and a matching playlist list for the tag editor and cue list
 * tests. The MP3 and Ogg writers encode 22050 samples per channel of a 440 Hz sine at 44100 Hz,
 * half a second, through AudioFile2. Both report success only if writing worked and the file is
 * not empty. The WAV writer appends a foreign chunk after the data and then corrects the RIFF
 * size.
 */
#include "TagEditorFixture.h"

#include "platform/audio/AudioBlock.h"
#include "platform/audio/AudioFile2.h"
#include "support/TestFiles.h"
#include "support/TestWav.h"

#include <QFileInfo>
#include <QtEndian>

#include <cmath>

bool WriteToneMp3(const QString& path)
{
    AudioFile2 writer;
    if (writer.SetFormatMP3(44100, 128, 2) < 0 || writer.CreateFile(path) < 0)
        return false;
    AudioBlock block;
    block.sampleRate = 44100;
    block.channels = 2;
    for (int i = 0; i < 22050; ++i) {
        // An amplitude of 8000 stays well inside 16 bits. Each value is pushed twice because the
        // block has two channels, one sample for each.
        const auto v = static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 44100));
        block.samples.push_back(v);
        block.samples.push_back(v);
    }
    const bool written = writer.WriteArray(block);
    writer.CloseFile();
    return written && QFileInfo(path).size() > 0;
}

bool WriteToneOgg(const QString& path)
{
    AudioFile2 writer;
    if (writer.SetFormatOggVorbis(44100, 1, 64, 0, 0, 300) < 0 || writer.CreateFile(path) < 0)
        return false;
    AudioBlock block;
    block.sampleRate = 44100;
    block.channels = 1;
    for (int i = 0; i < 22050; ++i)
        block.samples.push_back(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 44100)));
    const bool written = writer.WriteArray(block);
    writer.CloseFile();
    return written && QFileInfo(path).size() > 0;
}

QByteArray ExtraChunkBytes()
{
    // The chunk is a four-byte id, a little-endian length of 6, and six payload bytes, 14 in all.
    // The size is passed explicitly because the literal contains zero bytes.
    return QByteArray("tmil\x06\x00\x00\x00kept!!", 14);
}

bool WriteWavWithExtraChunk(const QString& path)
{
    std::vector<short> samples(4000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>((i * 37) % 2000 - 1000);
    if (!WriteMonoWav(path, samples))
        return false;
    QByteArray bytes = ReadWholeFile(path);
    bytes += ExtraChunkBytes();
    // The RIFF size at byte 4 counts every byte after the first 8. It must grow by the appended
    // chunk, or a reader would stop at the old end.
    qToLittleEndian<quint32>(quint32(bytes.size() - 8), bytes.data() + 4);
    return WriteWholeFile(path, bytes);
}

std::unique_ptr<ReportListView> PlaylistOf(const QStringList& paths)
{
    auto list = std::make_unique<ReportListView>(7);
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Rows are numbered from 1 in path order, so the first row is "1." followed by the file's
        // name without its suffix.
        const int n = list->RowCount() + 1;
        list->AddRow(QStringLiteral("%1.%2").arg(n).arg(info.completeBaseName()),
                     {QStringLiteral("0:01"), info.suffix().toLower(), QStringLiteral(".1m"),
                      info.absolutePath() + QLatin1Char('/'), info.fileName(), QString(), QString()});
    }
    return list;
}
