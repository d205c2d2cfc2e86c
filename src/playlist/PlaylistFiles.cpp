#include "playlist/PlaylistFiles.h"

#include "common/records/FileSafety.h"
#include "common/records/Paths.h"
#include "playlist/ReserveMore.h"
#include "playlist/formats/AsxFormat.h"
#include "playlist/formats/KvpFormat.h"
#include "playlist/formats/M3uFormat.h"
#include "playlist/formats/PlsFormat.h"
#include "playlist/formats/RowCells.h"
#include "platform/files/WholeFileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <array>

namespace {

// One kind of playlist file: the endings that name it and its reader and
// writer over bytes. The own format has no text reader: its reading converts
// files of older builds. The file dialog's filter texts stay with the dialog,
// which lies below the playlist and serves the recorder too.
struct PlaylistKindFormat {
    PlaylistKind kind;
    std::array<const char*, 3> endings;  // lower case; unused ones null
    TextPlaylist (*readText)(QByteArrayView bytes, const QString& playlistFolder);
    QByteArray (*write)(const PlaylistEntries& entries);
};

const PlaylistKindFormat KindFormats[] = {
    {PlaylistKind::Kvp, {".kvp", nullptr, nullptr}, nullptr, WriteKvp},
    {PlaylistKind::M3u, {".m3u", nullptr, nullptr}, ReadM3u, WriteM3u},
    {PlaylistKind::Pls, {".pls", nullptr, nullptr}, ReadPls, WritePls},
    {PlaylistKind::Asx, {".asx", ".wax", ".wvx"}, ReadAsx, WriteAsx},
};

const PlaylistKindFormat* formatOf(PlaylistKind kind)
{
    for (const PlaylistKindFormat& format : KindFormats)
        if (format.kind == kind)
            return &format;
    return nullptr;
}

// Larger than any .kvp can be (32,767 slots of 1000 bytes) and than any
// text playlist of that many entries; a bigger file is not a playlist.
constexpr qint64 LargestPlaylistFile = 64 * 1024 * 1024;

QString folderOf(const QString& path)
{
    QString folder;
    QString name;
    SplitPath(path, folder, name);
    return folder;
}

class Reader {
public:
    explicit Reader(KvpConversion topConversion) : topConversion_(topConversion) {}

    void read(const QString& path, PlaylistKind kind, bool nested)
    {
        const QString identity = QFileInfo(path).canonicalFilePath();
        if (identity.isEmpty() || visited_.contains(identity))
            return;
        visited_.insert(identity);
        const std::optional<WholeFileBytes> whole = WholeFileBytes::read(path, LargestPlaylistFile);
        if (!whole)
            return;
        const QByteArrayView bytes = whole->bytes();
        const PlaylistKindFormat* format = formatOf(kind);
        if (!format)
            return;
        if (format->readText)
            readText(path, bytes, *format, nested);
        else
            readKvp(path, bytes, nested ? KvpConversion::InMemory : topConversion_, nested);
    }

    PlaylistReading reading;

private:
    void readKvp(const QString& path, QByteArrayView bytes, KvpConversion conversion, bool nested)
    {
        const KvpFile header = ReadKvpHeader(bytes);
        PlaylistEntries entries;
        if (conversion == KvpConversion::OnDisk && header.isPlausibleOlderFile()) {
            const QByteArray converted = ConvertOlderKvp(bytes);
            // A failed rewrite keeps the old file; its rows are read all the same.
            ReplaceFileSafely(path, converted);
            entries = ReadKvp(converted);
        } else {
            entries = ReadKvp(bytes);
        }
        if (!nested)
            reading.entriesRead += static_cast<int>(entries.size());
        ReserveMore(reading.items, entries.size());
        for (PlaylistEntry& entry : entries)
            reading.items.append({std::move(entry), false});
    }

    void readText(const QString& path, QByteArrayView bytes, const PlaylistKindFormat& format, bool nested)
    {
        const TextPlaylist playlist = format.readText(bytes, folderOf(path));
        if (playlist.refusal)
            reading.refusals.append(*playlist.refusal);
        reading.savesDefault = reading.savesDefault || playlist.savesDefault;
        if (!nested)
            reading.entriesRead += static_cast<int>(playlist.entries.size());
        for (const ListedEntry& listed : playlist.entries) {
            QString entryFolder;
            QString name;
            SplitPath(listed.path, entryFolder, name);
            if (listed.complete) {
                if (auto row = AddFiletoListfromList(entryFolder, name, listed.title, listed.seconds,
                                                     listed.sizeBytes))
                    reading.items.append({*row, false});
            } else {
                addLikeChosenFile(entryFolder, name);
            }
        }
    }

    // As AddFiletoList: a missing file adds nothing, a playlist adds its
    // entries, any other file is probed by the rows.
    void addLikeChosenFile(const QString& folder, const QString& name)
    {
        const QString path = folder + name;
        if (!IsNormalFile(path))
            return;
        const PlaylistKind kind = PlaylistKindOf(name);
        if (kind != PlaylistKind::None) {
            read(path, kind, true);
            return;
        }
        PlaylistItem item;
        item.entry.folder = folder;
        item.entry.fileName = name;
        item.probe = true;
        reading.items.append(item);
    }

    KvpConversion topConversion_;
    QSet<QString> visited_;
};

}

PlaylistKind PlaylistKindOf(const QString& fileName)
{
    const QString ending = fileName.right(4).toLower();
    for (const PlaylistKindFormat& format : KindFormats)
        for (const char* known : format.endings)
            if (known && ending == QLatin1String(known))
                return format.kind;
    return PlaylistKind::None;
}

PlaylistReading ReadPlaylistFile(const QString& path, PlaylistKind kind, KvpConversion conversion)
{
    if (kind == PlaylistKind::None)
        return {};
    Reader reader(conversion);
    reader.read(path, kind, false);
    return reader.reading;
}

bool WritePlaylistFile(const QString& path, PlaylistKind kind, const PlaylistEntries& entries)
{
    const PlaylistKindFormat* format = formatOf(kind);
    return format && ReplaceFileSafely(path, format->write(entries));
}

std::optional<PlaylistEntry> AddFiletoListfromList(const QString& sPath, const QString& sFile,
                                                   const QString& title, qint32 ser, qint64 fLong)
{
    const QString path = sPath + sFile;
    if (!IsNormalFile(path))
        return std::nullopt;
    // A file whose length cannot be read counts as 0 bytes; a size below 0
    // (a foreign ASX) is no size, so the file's own length stands.
    const qint64 bytes = fLong > 0 ? fLong : std::max<qint64>(QFileInfo(path).size(), 0);
    PlaylistEntry entry;
    entry.title = title;
    entry.duration = DurationText(ser);
    entry.type = TypeCell(sFile);
    entry.size = SizeText(bytes / 1024);
    entry.folder = sPath;
    entry.fileName = sFile;
    return entry;
}
