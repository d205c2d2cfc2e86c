#include "playlist/PlaylistFiles.h"

#include "common/records/FileSafety.h"
#include "common/records/Paths.h"
#include "playlist/ReserveMore.h"
#include "playlist/formats/AsxFormat.h"
#include "playlist/formats/KvpFormat.h"
#include "playlist/formats/KvpLayout.h"
#include "playlist/formats/M3uFormat.h"
#include "playlist/formats/PlsFormat.h"
#include "playlist/formats/RowCells.h"
#include "platform/files/SafeReplace.h"
#include "platform/files/WholeFileBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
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

// Slots read at a time from a .kvp of the current layout: the buffer is
// reused for every piece, so a file of tens of megabytes costs no fresh
// memory of its size (which faults in page by page).
constexpr qint64 KvpPieceBytes = 256 * Kvp::SlotSize;

// Reads up to room bytes; the count read (short at the file's end), or -1.
qint64 readFully(QFile& file, char* into, qint64 room)
{
    qint64 done = 0;
    while (done < room) {
        const qint64 got = file.read(into + done, room - done);
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += got;
    }
    return done;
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
        const PlaylistKindFormat* format = formatOf(kind);
        if (!format)
            return;
        if (!format->readText) {
            readKvpFile(path, nested ? KvpConversion::InMemory : topConversion_, nested);
            return;
        }
        const std::optional<WholeFileBytes> whole = WholeFileBytes::read(path, LargestPlaylistFile);
        if (whole)
            readText(path, whole->bytes(), *format, nested);
    }

    PlaylistReading reading;

private:
    // A file of the current layout is read through a buffer of a few hundred
    // slots; one of an older build whole, as its conversion needs it.
    void readKvpFile(const QString& path, KvpConversion conversion, bool nested)
    {
        if (!QFileInfo(path).isFile())
            return;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.isSequential())
            return;
        const qint64 size = file.size();
        if (size > LargestPlaylistFile)
            return;
        QByteArray buffer(std::min(size, KvpPieceBytes), Qt::Uninitialized);
        const qint64 head = readFully(file, buffer.data(), std::min<qint64>(size, Kvp::SlotSize));
        if (head < 0)
            return;
        const KvpFile header = ReadKvpHeader(QByteArrayView(buffer.constData(), head), size);
        if (header.isOlderBuild() && header.count > 0) {
            file.close();
            readOlderKvp(path, conversion, nested);
            return;
        }
        KvpSlotReader reader(header);
        while (reader.bytesWanted() > 0) {
            const qint64 got = readFully(file, buffer.data(), std::min(reader.bytesWanted(), KvpPieceBytes));
            if (got < 0)
                return;
            if (got == 0)
                break;
            reader.read(QByteArrayView(buffer.constData(), got));
        }
        // A file that grew since it was looked at is being written: it reads
        // as nothing rather than cut.
        char beyond;
        if (!file.seek(size) || file.read(&beyond, 1) != 0)
            return;
        addKvpEntries(reader.takeEntries(), nested);
    }

    void readOlderKvp(const QString& path, KvpConversion conversion, bool nested)
    {
        const std::optional<WholeFileBytes> whole = WholeFileBytes::read(path, LargestPlaylistFile);
        if (!whole)
            return;
        const QByteArrayView bytes = whole->bytes();
        if (conversion == KvpConversion::OnDisk && ReadKvpHeader(bytes).isPlausibleOlderFile()) {
            const QByteArray converted = ConvertOlderKvp(bytes);
            // A failed rewrite keeps the old file; its rows are read all the same.
            ReplaceFileSafely(path, converted);
            addKvpEntries(ReadKvp(converted), nested);
        } else {
            addKvpEntries(ReadKvp(bytes), nested);
        }
    }

    void addKvpEntries(PlaylistEntries&& entries, bool nested)
    {
        if (!nested)
            reading.entriesRead += static_cast<int>(entries.size());
        if (reading.entries.isEmpty()) {
            reading.entries = std::move(entries);
            return;
        }
        ReserveMore(reading.entries, entries.size());
        for (PlaylistEntry& entry : entries)
            reading.entries.append(std::move(entry));
    }

    void readText(const QString& path, QByteArrayView bytes, const PlaylistKindFormat& format, bool nested)
    {
        const TextPlaylist playlist = format.readText(bytes, folderOf(path));
        if (playlist.refusal)
            reading.refusals.append(*playlist.refusal);
        reading.savesDefault = reading.savesDefault || playlist.savesDefault;
        if (!nested)
            reading.entriesRead += static_cast<int>(playlist.entries.size());
        ReserveMore(reading.entries, playlist.entries.size());
        for (const ListedEntry& listed : playlist.entries) {
            QString entryFolder;
            QString name;
            SplitPath(listed.path, entryFolder, name);
            if (listed.complete) {
                if (std::optional<PlaylistEntry> row
                    = AddFiletoListfromList(entryFolder, name, listed.title, listed.seconds, listed.sizeBytes))
                    reading.entries.append(std::move(*row));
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
        PlaylistEntry file;
        file.folder = folder;
        file.fileName = name;
        reading.probes.append(reading.entries.size());
        reading.entries.append(std::move(file));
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
    return std::move(reader.reading);
}

bool WritePlaylistFile(const QString& path, PlaylistKind kind, const PlaylistEntries& entries)
{
    const PlaylistKindFormat* format = formatOf(kind);
    return format && ReplaceFileSafely(path, format->write(entries));
}

std::optional<PlaylistEntry> AddFiletoListfromList(const QString& sPath, const QString& sFile,
                                                   const QString& title, qint32 ser, qint64 fLong)
{
    // One look at the file tells both whether it is there and its length.
    const QFileInfo info(sPath + sFile);
    if (!IsNormalFile(info))
        return std::nullopt;
    // A file whose length cannot be read counts as 0 bytes; a size below 0
    // (a foreign ASX) is no size, so the file's own length stands.
    const qint64 bytes = fLong > 0 ? fLong : std::max<qint64>(info.size(), 0);
    PlaylistEntry entry;
    entry.title = title;
    entry.duration = DurationText(ser);
    entry.type = TypeCell(sFile);
    entry.size = SizeText(bytes / 1024);
    entry.folder = sPath;
    entry.fileName = sFile;
    return entry;
}
