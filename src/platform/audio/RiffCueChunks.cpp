/*
 * Walks the chunk list of a RIFF WAVE file and reads or rewrites its cue points. ListChunks makes
 * one pass over the chunk headers and clamps each size to the file, and every public function
 * starts from that list. ReadCuePoints takes positions from the cue chunks first, then fills in
 * labels, notes and ltxt length and text from the adtl lists by cue id. WriteWithCuePoints copies
 * the other chunks in order, leaves out the old cue and adtl chunks, and appends a newly built cue
 * chunk and adtl list under a recomputed RIFF size.
 */
#include "platform/audio/RiffCueChunks.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <map>

namespace {

constexpr qint64 kRiffHeaderSize = 12;   // "RIFF", size, "WAVE"
constexpr qint64 kChunkHeaderSize = 8;   // id, size
constexpr int kCueEntrySize = 24;        // id, position, fccChunk, chunkStart, blockStart, sampleOffset
constexpr int kLtxtFixedSize = 20;       // id, length, purpose, country, language, dialect, codepage
// Names and texts are short; a larger chunk is not one of ours to load.
constexpr quint32 kMaxListChunk = 16 * 1024 * 1024;

// One chunk as ListChunks found it; its size is already clamped to what the file holds.
struct Chunk {
    QByteArray id;
    qint64 offset;   // of the chunk header
    quint32 size;    // of the body, without the pad byte
};

quint32 U32(const char* p) { return qFromLittleEndian<quint32>(p); }

void PutU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

bool IsChunkId(const QByteArray& id)
{
    // Each byte must be printable ASCII, 0x20 to 0x7e, so a space counts, as in "cue ".
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// The chunks of a RIFF WAVE file, each checked against the file's size.
std::optional<std::vector<Chunk>> ListChunks(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    const QByteArray head = device.read(kRiffHeaderSize);
    if (head.size() != kRiffHeaderSize || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::vector<Chunk> chunks;
    const qint64 end = device.size();
    qint64 at = kRiffHeaderSize;
    // A tail shorter than a chunk header ends the walk without an error.
    while (at + kChunkHeaderSize <= end) {
        if (!device.seek(at))
            return std::nullopt;
        const QByteArray header = device.read(kChunkHeaderSize);
        if (header.size() != kChunkHeaderSize)
            break;
        Chunk chunk{header.left(4), at, U32(header.constData() + 4)};
        // A chunk id is four printable characters. Anything else (zeros
        // after a chunk that claimed too little) is no chunk: the rest of
        // the file is kept as one piece instead of walked eight bytes a time.
        if (!IsChunkId(chunk.id)) {
            // The trailing bytes become one chunk under that id, with the size capped to 32 bits.
            chunk.size = quint32(std::min<qint64>(end - at - kChunkHeaderSize, UINT32_MAX));
            chunks.push_back(chunk);
            break;
        }
        // A chunk that claims more than the file holds ends the walk: it is
        // kept as it is (up to the end of the file) but not read into.
        if (at + kChunkHeaderSize + qint64(chunk.size) > end)
            chunk.size = quint32(end - at - kChunkHeaderSize);
        chunks.push_back(chunk);
        // An odd-sized body is followed by a pad byte, so the next header starts one byte later: a
        // 5-byte body at offset 12 puts the next header at 12 + 8 + 5 + 1 = 26.
        at += kChunkHeaderSize + qint64(chunk.size) + (chunk.size & 1);
    }
    return chunks;
}

QByteArray ReadBody(QIODevice& device, const Chunk& chunk)
{
    // A body over 16 MiB comes back empty, and callers treat it like a body too short to read.
    if (chunk.size > kMaxListChunk || !device.seek(chunk.offset + kChunkHeaderSize))
        return {};
    return device.read(chunk.size);
}

bool IsAdtlList(QIODevice& device, const Chunk& chunk)
{
    // Only LIST chunks whose first four body bytes are "adtl" count here; other LIST chunks are
    // neither read for names nor dropped on writing.
    if (chunk.id != "LIST" || chunk.size < 4 || !device.seek(chunk.offset + kChunkHeaderSize))
        return false;
    return device.read(4) == "adtl";
}

QString TextOf(const QByteArray& bytes)
{
    QByteArray text = bytes;
    // The text stops at the first NUL, so the terminator ZeroTerminated writes and any bytes after
    // it are dropped.
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    return QString::fromUtf8(text);
}

// Builds the id, a little-endian size and the body, plus a pad byte after an odd body that the
// size does not count.
QByteArray SubChunk(const char* id, const QByteArray& body)
{
    QByteArray out(id, 4);
    PutU32(out, quint32(body.size()));
    out += body;
    if (body.size() & 1)
        out += '\0';
    return out;
}

QByteArray ZeroTerminated(const QString& text)
{
    return text.toUtf8() + '\0';
}

bool CopyRange(QIODevice& source, qint64 from, qint64 size, QIODevice& target)
{
    if (!source.seek(from))
        return false;
    // Copies in pieces of at most 1 MiB; an empty read or a short write before size is reached
    // counts as a failure.
    constexpr qint64 kPiece = 1 << 20;
    while (size > 0) {
        const QByteArray piece = source.read(std::min(size, kPiece));
        if (piece.isEmpty() || target.write(piece) != piece.size())
            return false;
        size -= piece.size();
    }
    return true;
}

}

bool IsRiffWave(QIODevice& device)
{
    return ListChunks(device).has_value();
}

std::optional<qint64> RiffDataEnd(QIODevice& device)
{
    const auto chunks = ListChunks(device);
    if (!chunks)
        return std::nullopt;
    // Only the first data chunk counts; its end leaves out the pad byte and is already clamped to
    // the end of the file.
    for (const Chunk& chunk : *chunks)
        if (chunk.id == "data")
            return chunk.size == 0 ? std::nullopt
                                   : std::optional<qint64>(chunk.offset + kChunkHeaderSize + chunk.size);
    return std::nullopt;
}

std::optional<std::vector<CuePoint>> ReadCuePoints(QIODevice& device)
{
    const auto chunks = ListChunks(device);
    if (!chunks)
        return std::nullopt;
    std::vector<quint32> order;
    std::map<quint32, CuePoint> byId;
    for (const Chunk& chunk : *chunks) {
        if (chunk.id != "cue ")
            continue;
        const QByteArray body = ReadBody(device, chunk);
        if (body.size() < 4)
            continue;
        // The stored count is believed only as far as whole 24-byte entries follow it: a 52-byte
        // body holds at most two entries whatever the count says.
        const quint32 count = std::min<quint32>(U32(body.constData()), quint32((body.size() - 4) / kCueEntrySize));
        for (quint32 i = 0; i < count; ++i) {
            const char* entry = body.constData() + 4 + i * kCueEntrySize;
            const quint32 id = U32(entry);
            // A repeated id keeps its first entry, whether that came from this cue chunk or an
            // earlier one.
            if (byId.count(id))
                continue;
            CuePoint cue;
            // The position is taken from sampleOffset, the field at byte 20; the play-order
            // position is not read.
            cue.position = int32_t(U32(entry + 20));
            byId[id] = cue;
            order.push_back(id);
        }
    }
    // Names are read in a second pass, so a list that comes before its cue chunk still finds its
    // ids.
    for (const Chunk& chunk : *chunks) {
        if (!IsAdtlList(device, chunk))
            continue;
        const QByteArray body = ReadBody(device, chunk);
        qint64 at = 4;
        while (at + kChunkHeaderSize <= body.size()) {
            const QByteArray id = body.mid(int(at), 4);
            const quint32 size = U32(body.constData() + at + 4);
            const qint64 start = at + kChunkHeaderSize;
            // A sub-chunk too short to hold a cue id, or one that runs past the list, ends the
            // walk of that list.
            if (size < 4 || start + size > body.size())
                break;
            const QByteArray sub = body.mid(int(start), int(size));
            // Sub-chunks for ids that no cue chunk declared are skipped.
            const auto cue = byId.find(U32(sub.constData()));
            if (cue != byId.end()) {
                if (id == "labl")
                    cue->second.label = TextOf(sub.mid(4));
                else if (id == "note")
                    cue->second.note = TextOf(sub.mid(4));
                else if (id == "ltxt" && sub.size() >= kLtxtFixedSize) {
                    // The ltxt length sits right after the id; the purpose and the four language
                    // fields are passed over, and the text starts at byte 20.
                    cue->second.length = int32_t(U32(sub.constData() + 4));
                    cue->second.text = TextOf(sub.mid(kLtxtFixedSize));
                }
            }
            at = start + size + (size & 1);
        }
    }
    std::vector<CuePoint> cues;
    // Cues come out in the order their ids first appeared, not sorted by id or by position.
    for (quint32 id : order)
        cues.push_back(byId[id]);
    return cues;
}

bool WriteWithCuePoints(QIODevice& source, QIODevice& target, const std::vector<CuePoint>& cues)
{
    const auto chunks = ListChunks(source);
    if (!chunks)
        return false;
    QByteArray added;
    if (!cues.empty()) {
        QByteArray cueBody;
        PutU32(cueBody, quint32(cues.size()));
        QByteArray adtl("adtl");
        for (size_t i = 0; i < cues.size(); ++i) {
            // Ids are renumbered 1 to n in list order, whatever ids the file had.
            const quint32 id = quint32(i + 1);
            const CuePoint& cue = cues[i];
            PutU32(cueBody, id);
            PutU32(cueBody, quint32(cue.position)); // play order position
            // Each entry names the data chunk, with chunk and block start 0 and the position
            // repeated as the sample offset: 24 bytes, laid out as ReadCuePoints reads them.
            cueBody += "data";
            PutU32(cueBody, 0);
            PutU32(cueBody, 0);
            PutU32(cueBody, quint32(cue.position));
            QByteArray idBytes;
            PutU32(idBytes, id);
            // Every cue gets all three sub-chunks, labl, note and ltxt, even when its texts are
            // empty.
            adtl += SubChunk("labl", idBytes + ZeroTerminated(cue.label));
            adtl += SubChunk("note", idBytes + ZeroTerminated(cue.note));
            QByteArray ltxt = idBytes;
            PutU32(ltxt, quint32(cue.length));
            ltxt += "rgn ";
            ltxt += QByteArray(8, '\0'); // country, language, dialect, code page
            ltxt += ZeroTerminated(cue.text);
            adtl += SubChunk("ltxt", ltxt);
        }
        added = SubChunk("cue ", cueBody) + SubChunk("LIST", adtl);
    }
    qint64 kept = 0;
    std::vector<const Chunk*> keep;
    for (const Chunk& chunk : *chunks) {
        // Old cue chunks and adtl lists are left out, so the new ones replace them instead of
        // appearing twice.
        if (chunk.id == "cue " || IsAdtlList(source, chunk))
            continue;
        keep.push_back(&chunk);
        kept += kChunkHeaderSize + qint64(chunk.size) + (chunk.size & 1);
    }
    // The RIFF size counts "WAVE", every kept chunk with its header and pad, and the new chunks;
    // example: one 100-byte data chunk and no cues give 4 + 108 = 112.
    const qint64 riffSize = 4 + kept + added.size();
    if (riffSize > 0xFFFFFFFFLL)
        return false;
    QByteArray head("RIFF");
    PutU32(head, quint32(riffSize));
    head += "WAVE";
    if (target.write(head) != head.size())
        return false;
    for (const Chunk* chunk : keep) {
        const qint64 bytes = kChunkHeaderSize + qint64(chunk->size);
        // Header and body are copied as they stand in the source; the pad byte is written
        // separately as a zero instead of being copied.
        if (!CopyRange(source, chunk->offset, bytes, target))
            return false;
        if ((chunk->size & 1) && target.write("\0", 1) != 1)
            return false;
    }
    // The new cue chunk and list go after every kept chunk, at the end of the file; with no cues
    // nothing is added.
    return target.write(added) == added.size();
}
