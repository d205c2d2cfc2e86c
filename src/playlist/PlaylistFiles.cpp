#include "playlist/PlaylistFiles.h"

#include "common/FileSafety.h"
#include "playlist/formats/AsxFormat.h"
#include "playlist/formats/KvpFormat.h"
#include "playlist/formats/M3uFormat.h"
#include "playlist/formats/PlsFormat.h"
#include "playlist/formats/RowCells.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {

// Larger than any .kvp can be (32,767 slots of 1000 bytes) and than any
// text playlist of that many entries; a bigger file is not a playlist.
constexpr qint64 LargestPlaylistFile = 64 * 1024 * 1024;

std::optional<QByteArray> readBounded(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestPlaylistFile)
        return std::nullopt;
    QByteArray bytes = file.read(LargestPlaylistFile + 1);
    if (bytes.size() > LargestPlaylistFile)
        return std::nullopt;
    return bytes;
}

void splitAtLastSlash(const QString& path, QString& folder, QString& name)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    folder = path.left(slash + 1);
    name = path.sliced(slash + 1);
}

QString folderOf(const QString& path)
{
    QString folder;
    QString name;
    splitAtLastSlash(path, folder, name);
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
        const std::optional<QByteArray> bytes = readBounded(path);
        if (!bytes)
            return;
        if (kind == PlaylistKind::Kvp)
            readKvp(path, *bytes, nested ? KvpConversion::InMemory : topConversion_, nested);
        else
            readText(path, *bytes, kind, nested);
    }

    PlaylistReading reading;

private:
    void readKvp(const QString& path, const QByteArray& bytes, KvpConversion conversion, bool nested)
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
        for (const PlaylistEntry& entry : entries)
            reading.items.append({entry, false});
    }

    void readText(const QString& path, const QByteArray& bytes, PlaylistKind kind, bool nested)
    {
        const QString folder = folderOf(path);
        const TextPlaylist playlist = kind == PlaylistKind::M3u ? ReadM3u(bytes, folder)
                                      : kind == PlaylistKind::Pls ? ReadPls(bytes, folder)
                                                                  : ReadAsx(bytes, folder);
        if (playlist.refusal)
            reading.refusals.append(*playlist.refusal);
        reading.savesDefault = reading.savesDefault || playlist.savesDefault;
        if (!nested)
            reading.entriesRead += static_cast<int>(playlist.entries.size());
        for (const ListedEntry& listed : playlist.entries) {
            QString entryFolder;
            QString name;
            splitAtLastSlash(listed.path, entryFolder, name);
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
    if (ending == QLatin1String(".kvp"))
        return PlaylistKind::Kvp;
    if (ending == QLatin1String(".m3u"))
        return PlaylistKind::M3u;
    if (ending == QLatin1String(".pls"))
        return PlaylistKind::Pls;
    if (ending == QLatin1String(".asx") || ending == QLatin1String(".wax") || ending == QLatin1String(".wvx"))
        return PlaylistKind::Asx;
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
    switch (kind) {
    case PlaylistKind::Kvp: return ReplaceFileSafely(path, WriteKvp(entries));
    case PlaylistKind::M3u: return ReplaceFileSafely(path, WriteM3u(entries));
    case PlaylistKind::Pls: return ReplaceFileSafely(path, WritePls(entries));
    case PlaylistKind::Asx: return ReplaceFileSafely(path, WriteAsx(entries));
    case PlaylistKind::None: break;
    }
    return false;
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
