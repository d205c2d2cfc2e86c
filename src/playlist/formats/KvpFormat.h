#pragma once
// Reader and writer of the own playlist format (.kvp) over bytes; the layout
// itself is in KvpLayout.h.

#include "playlist/formats/PlaylistEntry.h"

#include <QByteArray>
#include <QByteArrayView>

// The file for these entries: header and one slot per entry, at most
// Kvp::MaxEntries of them (the format counts in 16 bits; later rows are left out).
QByteArray WriteKvp(const PlaylistEntries& entries);

struct KvpFile {
    // The count the header promises, 0 when it is negative.
    int count = 0;
    // The build named in the header text; older builds use the older layout.
    int build = 0;
    // The number of whole slots the bytes hold.
    int slotsPresent = 0;

    bool isOlderBuild() const;
    // An older-build file worth rewriting on disk: it holds every slot it counts.
    bool isPlausibleOlderFile() const;
};

// The header facts of a .kvp file.
KvpFile ReadKvpHeader(QByteArrayView bytes);
// The same from the first bytes of a file of fileSize bytes (its first
// Kvp::SlotSize bytes hold the whole header).
KvpFile ReadKvpHeader(QByteArrayView head, qint64 fileSize);

// The entries of a .kvp file: min(count, slots present) of them, read in the
// layout its build uses (older builds are converted on the way).
PlaylistEntries ReadKvp(QByteArrayView bytes);

// The entries of a .kvp file of the current layout, read from its slots as
// they arrive in pieces, so that a large file passes through a small buffer
// rather than into fresh memory of its whole size.
class KvpSlotReader {
public:
    // For the file of this header: min(count, slots present) entries.
    explicit KvpSlotReader(const KvpFile& file);
    // The bytes of slots still to come for every entry.
    qint64 bytesWanted() const;
    // The file's next whole slots, from the first slot on: Kvp::SlotSize bytes
    // each, the file's last slot possibly only its written part.
    void read(QByteArrayView pieceOfSlots);
    PlaylistEntries takeEntries() { return std::move(entries_); }

private:
    qsizetype wanted_;
    PlaylistEntries entries_;
    QByteArray lastSlot_;
};

// A file of an older build rewritten in the current layout, with the current
// header: the format text cut to the new width and the type taken from the
// last three letters of the file name. Only the slots present are kept.
QByteArray ConvertOlderKvp(QByteArrayView bytes);

// Whether a slot holds this folder and file name whole: at most 198 and 170
// bytes of UTF-8. A longer one would be cut when the playlist is saved.
bool KvpHoldsPath(const QString& folder, const QString& fileName);
// The longest folder and file name a slot holds, in bytes of UTF-8.
int KvpLongestFolder();
int KvpLongestFileName();
