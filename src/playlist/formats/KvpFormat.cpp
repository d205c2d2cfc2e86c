#include "playlist/formats/KvpFormat.h"

#include "common/records/AppGlobals.h"
#include "common/records/StoredText.h"
#include "playlist/formats/KvpLayout.h"

#include <QtEndian>

#include <algorithm>

namespace {

QString& cellOf(PlaylistEntry& entry, Kvp::Field field)
{
    switch (field) {
    case Kvp::Field::Title: return entry.title;
    case Kvp::Field::Duration: return entry.duration;
    case Kvp::Field::Format: return entry.format;
    case Kvp::Field::Type: return entry.type;
    case Kvp::Field::Size: return entry.size;
    case Kvp::Field::Folder: return entry.folder;
    case Kvp::Field::FileName: return entry.fileName;
    }
    Q_UNREACHABLE();
}

const QString& cellOf(const PlaylistEntry& entry, Kvp::Field field)
{
    return cellOf(const_cast<PlaylistEntry&>(entry), field);
}

QByteArrayView endMarkOf(const Kvp::TextField& field)
{
    return field.endMark ? Kvp::EndMark : QByteArrayView();
}

qint16 readInt16(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<qint16>(bytes.data() + offset);
}

void writeInt16(QByteArray& bytes, qsizetype offset, qint16 value)
{
    qToLittleEndian<qint16>(value, bytes.data() + offset);
}

QByteArray headerText()
{
    const QString text = QStringLiteral("Tunemill Playlist %1 %2").arg(AppVersion).arg(AppBuild);
    return EncodeFixedField(text, Kvp::HeaderTextWidth, {});
}

// The build a header text names: the number that begins five characters after
// the first "V5." (after character 4 when there is none), leading blanks skipped.
int buildOf(QByteArrayView header)
{
    const qsizetype start = std::min(header.indexOf(QByteArrayView("V5.")) + 5, header.size());
    QByteArrayView digits = header.sliced(start);
    digits = digits.first(std::min<qsizetype>(5, digits.size()));
    while (!digits.isEmpty() && digits.front() == ' ')
        digits = digits.sliced(1);
    int build = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            break;
        build = build * 10 + (c - '0');
    }
    return build;
}

// A field whose bytes are those of the slot above shares that entry's text:
// the rows of a playlist mostly share their folder, type and format, and
// decoding them once keeps the start-up's reading and its memory small.
template <std::size_t N>
PlaylistEntry readSlot(QByteArrayView slot, const std::array<Kvp::TextField, N>& fields, QByteArrayView slotAbove,
                       const PlaylistEntry* above)
{
    PlaylistEntry entry;
    for (const Kvp::TextField& field : fields) {
        const QByteArrayView bytes = slot.sliced(field.offset, field.width);
        if (above && bytes == slotAbove.sliced(field.offset, field.width)) {
            cellOf(entry, field.field) = cellOf(*above, field.field);
        } else if (field.endMark) {
            cellOf(entry, field.field) = DecodeFixedField(bytes, Kvp::EndMark);
        } else {
            // The type keeps its blank padding: "ab " reads back as "ab ".
            qsizetype end = bytes.size();
            while (end > 0 && bytes[end - 1] == '\0')
                --end;
            cellOf(entry, field.field) = DecodeStoredText(bytes.first(end));
        }
    }
    entry.selected = readInt16(slot, Kvp::SelectedOffset) != 0;
    return entry;
}

int entriesOf(const KvpFile& file)
{
    return std::min(file.count, file.slotsPresent);
}

// Appends the entries of the whole slots in pieceOfSlots (each Kvp::SlotSize
// bytes apart, the last one possibly only its written part) up to wanted
// entries in all; above is the slot before the first, empty for none.
// Returns the last slot read (above when none was).
template <std::size_t N>
QByteArrayView readSlotsInto(PlaylistEntries& entries, qsizetype wanted, QByteArrayView pieceOfSlots,
                             QByteArrayView above, const std::array<Kvp::TextField, N>& fields)
{
    for (qsizetype at = 0; at + Kvp::SlotWrittenSize <= pieceOfSlots.size() && entries.size() < wanted;
         at += Kvp::SlotSize) {
        const QByteArrayView slot = pieceOfSlots.sliced(at, Kvp::SlotWrittenSize);
        entries.append(readSlot(slot, fields, above, above.isEmpty() ? nullptr : &entries.constLast()));
        above = slot;
    }
    return above;
}

// The slots the header counts and the bytes hold, read in one layout.
template <std::size_t N>
PlaylistEntries readSlots(QByteArrayView bytes, const KvpFile& file, const std::array<Kvp::TextField, N>& fields)
{
    const int count = entriesOf(file);
    PlaylistEntries entries;
    if (count == 0)
        return entries;
    entries.reserve(count);
    readSlotsInto(entries, count, bytes.sliced(Kvp::SlotSize), {}, fields);
    return entries;
}

}

KvpSlotReader::KvpSlotReader(const KvpFile& file) : wanted_(entriesOf(file))
{
    entries_.reserve(wanted_);
}

qint64 KvpSlotReader::bytesWanted() const
{
    const qsizetype left = wanted_ - entries_.size();
    return left == 0 ? 0 : (left - 1) * qint64(Kvp::SlotSize) + Kvp::SlotWrittenSize;
}

void KvpSlotReader::read(QByteArrayView pieceOfSlots)
{
    const QByteArrayView last = readSlotsInto(entries_, wanted_, pieceOfSlots, lastSlot_, Kvp::EntryFields);
    // The next piece's first slot is compared with the last one of this
    // piece, whose buffer may be reused meanwhile.
    if (last.data() != lastSlot_.constData())
        lastSlot_ = last.toByteArray();
}

QByteArray WriteKvp(const PlaylistEntries& entries)
{
    const int count = static_cast<int>(std::min<qsizetype>(entries.size(), Kvp::MaxEntries));
    QByteArray bytes(count == 0 ? Kvp::EmptyFileSize : count * Kvp::SlotSize + Kvp::SlotWrittenSize, '\0');
    writeInt16(bytes, Kvp::CountOffset, static_cast<qint16>(count));
    bytes.replace(Kvp::HeaderTextOffset, Kvp::HeaderTextWidth, headerText());
    for (int i = 0; i < count; ++i) {
        const PlaylistEntry& entry = entries[i];
        const qsizetype slot = qsizetype(i + 1) * Kvp::SlotSize;
        for (const Kvp::TextField& field : Kvp::EntryFields)
            EncodeFixedFieldInto(bytes.data() + slot + field.offset, cellOf(entry, field.field), field.width,
                                 endMarkOf(field));
        writeInt16(bytes, slot + Kvp::SelectedOffset, entry.selected ? -1 : 0);
    }
    return bytes;
}

bool KvpFile::isOlderBuild() const
{
    return build < Kvp::FirstBuildOfCurrentLayout;
}

bool KvpFile::isPlausibleOlderFile() const
{
    return isOlderBuild() && count >= 1 && slotsPresent >= count;
}

KvpFile ReadKvpHeader(QByteArrayView bytes)
{
    return ReadKvpHeader(bytes, bytes.size());
}

KvpFile ReadKvpHeader(QByteArrayView head, qint64 fileSize)
{
    KvpFile file;
    if (head.size() < 2)
        return file;
    file.count = std::max<int>(0, readInt16(head, Kvp::CountOffset));
    const QByteArrayView afterCount = head.sliced(std::min<qsizetype>(Kvp::HeaderTextOffset, head.size()));
    const QByteArrayView header = afterCount.first(std::min<qsizetype>(Kvp::HeaderTextWidth, afterCount.size()));
    file.build = buildOf(header);
    if (fileSize >= Kvp::SlotSize + Kvp::SlotWrittenSize)
        file.slotsPresent = static_cast<int>(
            std::min<qint64>((fileSize - Kvp::SlotWrittenSize) / Kvp::SlotSize, Kvp::MaxEntries));
    return file;
}

PlaylistEntries ReadKvp(QByteArrayView bytes)
{
    const KvpFile file = ReadKvpHeader(bytes);
    // An older file reads exactly as its converted form would, whether or not
    // the conversion reaches the disk.
    if (file.isOlderBuild() && file.count > 0)
        return ReadKvp(ConvertOlderKvp(bytes));
    KvpSlotReader reader(file);
    if (bytes.size() > Kvp::SlotSize)
        reader.read(bytes.sliced(Kvp::SlotSize));
    return reader.takeEntries();
}

QByteArray ConvertOlderKvp(QByteArrayView bytes)
{
    PlaylistEntries entries = readSlots(bytes, ReadKvpHeader(bytes), Kvp::OlderEntryFields);
    for (PlaylistEntry& entry : entries)
        entry.type = entry.fileName.right(3).toLower();
    return WriteKvp(entries);
}

namespace {

int textRoom(Kvp::Field field)
{
    for (const Kvp::TextField& f : Kvp::EntryFields)
        if (f.field == field)
            return f.width - int(endMarkOf(f).size());
    return 0;
}

}

int KvpLongestFolder()
{
    return textRoom(Kvp::Field::Folder);
}

int KvpLongestFileName()
{
    return textRoom(Kvp::Field::FileName);
}

bool KvpHoldsPath(const QString& folder, const QString& fileName)
{
    // No UTF-16 unit takes more than three bytes in UTF-8, so most paths fit
    // without being encoded to find out (every row read is checked).
    auto fits = [](const QString& text, int room) {
        return text.size() * 3 <= room || text.toUtf8().size() <= room;
    };
    return fits(folder, KvpLongestFolder()) && fits(fileName, KvpLongestFileName());
}
