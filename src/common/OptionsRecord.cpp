/*
 * Converts Options.dat between its bytes and an OptionsRecord at the fixed offsets of
 * OptionsLayout, and reads or updates the file. Parsing tolerates a short file: a field past the
 * end reads as zero. Serializing writes a zero-filled fixed part followed by the LastFolder text.
 * UpdateOptionsFile reads the whole file and fills PlaylistItems from a registered source when
 * HoldsPlaylistItems says the bytes lack them. It then applies the caller's change and overlays
 * the new bytes on the old ones before replacing the file.
 */
#include "common/OptionsRecord.h"

#include "common/AppGlobals.h"
#include "common/FileSafety.h"
#include "common/RecordFile.h"
#include "common/RecordText.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

using namespace OptionsLayout;

// Checks that width bytes from offset lie wholly inside bytes; summing as qsizetype keeps a large
// offset from overflowing int.
bool holds(const QByteArray& bytes, int offset, int width)
{
    return offset >= 0 && qsizetype(offset) + width <= bytes.size();
}

template <typename T>
T readLittle(const QByteArray& bytes, int offset)
{
    if (!holds(bytes, offset, int(sizeof(T))))
        return T{};
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

float readBand(const QByteArray& bytes, int offset)
{
    if (!holds(bytes, offset, 4))
        return 0.0f;
    const quint32 bits = qFromLittleEndian<quint32>(bytes.constData() + offset);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // A band that is not finite or whose size is beyond MaxBandMagnitude reads as 0, the same as a
    // band the file is too short to hold.
    if (!std::isfinite(value) || std::fabs(value) > MaxBandMagnitude)
        return 0.0f;
    return value;
}

template <typename T>
void writeLittle(QByteArray& bytes, int offset, T value)
{
    qToLittleEndian<T>(value, bytes.data() + offset);
}

}

OptionsRecord ParseOptionsRecord(const QByteArray& bytes)
{
    OptionsRecord r;
    r.DisplayType = readLittle<quint8>(bytes, DisplayType.offset);
    r.FFTResolution = readLittle<quint8>(bytes, FFTResolution.offset);
    r.PlayMode = readLittle<quint8>(bytes, PlayMode.offset);
    for (int i = 0; i < int(r.EqualizerBands.size()); ++i)
        r.EqualizerBands[i] = readBand(bytes, EqualizerBands.offset + 4 * i);
    r.StartupDefault = readLittle<qint16>(bytes, StartupDefault.offset);
    for (int i = 0; i < int(r.PlaylistItems.size()); ++i)
        r.PlaylistItems[i] = readLittle<qint16>(bytes, PlaylistItems.offset + 2 * i);
    if (holds(bytes, LastFolderLength.offset, LastFolderLength.width)) {
        const quint16 length = readLittle<quint16>(bytes, LastFolderLength.offset);
        // mid stops at the end of bytes, so a stored length past the file gives only the bytes
        // that are there, and Utf8FromField drops a final character cut short.
        r.LastFolder = Utf8FromField(bytes.mid(LastFolderOffset, length));
    }
    return r;
}

QByteArray SerializeOptionsRecord(const OptionsRecord& r)
{
    const QByteArray folder = Utf8CutToWidth(r.LastFolder, MaxLastFolderBytes);
    // Zero-filled, so every byte that no field covers is written as 0.
    QByteArray bytes(FixedSize, '\0');
    writeLittle<quint8>(bytes, DisplayType.offset, r.DisplayType);
    writeLittle<quint8>(bytes, FFTResolution.offset, r.FFTResolution);
    writeLittle<quint8>(bytes, PlayMode.offset, r.PlayMode);
    for (int i = 0; i < int(r.EqualizerBands.size()); ++i) {
        quint32 bits;
        std::memcpy(&bits, &r.EqualizerBands[i], sizeof bits);
        writeLittle<quint32>(bytes, EqualizerBands.offset + 4 * i, bits);
    }
    writeLittle<qint16>(bytes, StartupDefault.offset, r.StartupDefault);
    for (int i = 0; i < int(r.PlaylistItems.size()); ++i)
        writeLittle<qint16>(bytes, PlaylistItems.offset + 2 * i, r.PlaylistItems[i]);
    writeLittle<quint16>(bytes, LastFolderLength.offset, quint16(folder.size()));
    // The folder text follows the fixed part, and its stored length is that of the cut bytes, at
    // most MaxLastFolderBytes.
    return bytes + folder;
}

QByteArray OverlayOptionsRecord(const QByteArray& fileBytes, const OptionsRecord& record)
{
    return OverlayRecord(fileBytes, SerializeOptionsRecord(record));
}

QString OptionsFilePath()
{
    return AppFile(QStringLiteral("Options.dat"));
}

namespace {
std::function<std::array<int16_t, 7>()>& playlistItemsSource()
{
    // A function-local static that stays empty until SetPlaylistItemsSource sets it.
    static std::function<std::array<int16_t, 7>()> source;
    return source;
}

}

OptionsFile ReadOptionsFile()
{
    OptionsFile result;
    QByteArray bytes;
    ReadRecordFile(OptionsFilePath(), result.exists, bytes);
    result.size = bytes.size();
    result.record = ParseOptionsRecord(bytes);
    return result;
}

bool UpdateOptionsFile(const std::function<void(OptionsRecord&)>& change)
{
    const QString path = OptionsFilePath();
    bool exists = false;
    QByteArray bytes;
    if (!ReadRecordFile(path, exists, bytes))
        return false;
    OptionsRecord record = ParseOptionsRecord(bytes);
    // When the read bytes lack the playlist items, they come from the source, if one is set,
    // instead of being written as zeros.
    if (!HoldsPlaylistItems(bytes.size()) && playlistItemsSource())
        record.PlaylistItems = playlistItemsSource()();
    change(record);
    return ReplaceFileSafely(path, OverlayOptionsRecord(bytes, record));
}

void SetPlaylistItemsSource(std::function<std::array<int16_t, 7>()> source)
{
    playlistItemsSource() = std::move(source);
}
