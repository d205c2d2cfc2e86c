/*
 * Reads and writes the Options.dat record at the fixed offsets of OptionsLayout. Parsing never
 * fails: each field read is bounds-checked and falls back to zero. UpdateOptionsFile chains the
 * steps in order: read the bytes, parse them, apply the caller's change, serialize, lay the result
 * over the old bytes and replace the file.
 */
#include "common/records/OptionsRecord.h"

#include "common/records/AppGlobals.h"
#include "common/records/RecordFile.h"
#include "common/records/StoredText.h"
#include "platform/files/SafeReplace.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

using namespace OptionsLayout;

bool holds(const QByteArray& bytes, int offset, int width)
{
    // The sum is widened to qsizetype so that a large offset plus width cannot overflow int before
    // the comparison.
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
    // The bits are copied into the float with memcpy rather than through a pointer cast, which
    // keeps the read defined.
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value) || std::fabs(value) > MaxBandMagnitude)
        return 0.0f;
    return value;
}

template <typename T>
void writeLittle(QByteArray& bytes, int offset, T value)
{
    // No bounds check is made here; callers write only layout offsets into a buffer at least
    // FixedSize bytes long.
    qToLittleEndian<T>(value, bytes.data() + offset);
}

}

OptionsRecord ParseOptionsRecord(const QByteArray& bytes)
{
    OptionsRecord r;
    r.Options.DisplayType = readLittle<quint8>(bytes, DisplayType.offset);
    r.Options.FFTResolution = readLittle<quint8>(bytes, FFTResolution.offset);
    r.Options.PlayMode = readLittle<quint8>(bytes, PlayMode.offset);
    for (int i = 0; i < int(r.Options.EqualizerBands.size()); ++i)
        r.Options.EqualizerBands[i] = readBand(bytes, EqualizerBands.offset + 4 * i);
    r.Options.StartupDefault = readLittle<qint16>(bytes, StartupDefault.offset);
    for (int i = 0; i < int(r.PlaylistItems.size()); ++i)
        r.PlaylistItems[i] = readLittle<qint16>(bytes, PlaylistItems.offset + 2 * i);
    // The folder is read only when its length field is whole. A length reaching past the end is
    // cut by mid, e.g. a length of 100 with 40 bytes after offset 69 reads 40 bytes.
    if (holds(bytes, LastFolderLength.offset, LastFolderLength.width)) {
        const quint16 length = readLittle<quint16>(bytes, LastFolderLength.offset);
        r.LastFolder = Utf8FromField(bytes.mid(LastFolderOffset, length));
    }
    return r;
}

QByteArray SerializeOptionsRecord(const OptionsRecord& r)
{
    // The folder is cut first, so the two-byte length stored below matches the folder bytes
    // appended.
    const QByteArray folder = Utf8CutToWidth(r.LastFolder, MaxLastFolderBytes);
    QByteArray bytes(FixedSize, '\0');
    writeLittle<quint8>(bytes, DisplayType.offset, r.Options.DisplayType);
    writeLittle<quint8>(bytes, FFTResolution.offset, r.Options.FFTResolution);
    writeLittle<quint8>(bytes, PlayMode.offset, r.Options.PlayMode);
    for (int i = 0; i < int(r.Options.EqualizerBands.size()); ++i) {
        quint32 bits;
        std::memcpy(&bits, &r.Options.EqualizerBands[i], sizeof bits);
        writeLittle<quint32>(bytes, EqualizerBands.offset + 4 * i, bits);
    }
    writeLittle<qint16>(bytes, StartupDefault.offset, r.Options.StartupDefault);
    for (int i = 0; i < int(r.PlaylistItems.size()); ++i)
        writeLittle<qint16>(bytes, PlaylistItems.offset + 2 * i, r.PlaylistItems[i]);
    writeLittle<quint16>(bytes, LastFolderLength.offset, quint16(folder.size()));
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

OptionsFile ReadOptionsFile()
{
    OptionsFile result;
    QByteArray bytes;
    ReadRecordFile(OptionsFilePath(), result.exists, bytes);
    // The size is kept so that callers can tell whether the column flags were present in the file.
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
    // A file shorter than 55 bytes holds no whole first column flag. Its zeros would hide every
    // column, so the defaults replace them.
    if (!HoldsPlaylistItems(bytes.size()))
        record.PlaylistItems = DefaultPlaylistItems;
    change(record);
    // Laying the record over the bytes just read keeps the tail of an older, longer file.
    return ReplaceFileSafely(path, OverlayOptionsRecord(bytes, record));
}
