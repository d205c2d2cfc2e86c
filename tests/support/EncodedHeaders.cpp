#include "support/EncodedHeaders.h"

#include <QString>
#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace {

// Past an ID3v2 tag at the start (its size is four 7-bit bytes).
qsizetype afterId3v2(const QByteArray& bytes)
{
    if (bytes.size() < 10 || !bytes.startsWith("ID3"))
        return 0;
    qsizetype size = 0;
    for (int k = 6; k < 10; ++k)
        size = (size << 7) | (uint8_t(bytes[k]) & 0x7F);
    const bool footer = (uint8_t(bytes[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

std::optional<FrameHeader> headerAt(const QByteArray& bytes, qsizetype i)
{
    static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
    static const int kMpeg1Layer3[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int kMpeg1Layer2[] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
    static const int kMpeg2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    if (i < 0 || i + 4 > bytes.size())
        return std::nullopt;
    const auto b = [&](int k) { return uint8_t(bytes[i + k]); };
    if (b(0) != 0xFF || (b(1) & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (b(1) >> 3) & 3;
    const int layerBits = (b(1) >> 1) & 3;
    const int rateBits = (b(2) >> 2) & 3;
    const int rateIndex = b(2) >> 4;
    if (versionBits == 1 || layerBits == 0 || rateBits == 3 || rateIndex == 0 || rateIndex == 15)
        return std::nullopt;
    FrameHeader h;
    h.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    h.layer = 4 - layerBits;
    h.kbps = h.version != 1 ? kMpeg2[rateIndex] : h.layer == 3 ? kMpeg1Layer3[rateIndex] : kMpeg1Layer2[rateIndex];
    h.rate = kRates[h.version == 1 ? 0 : h.version == 2 ? 1 : 2][rateBits];
    h.mode = b(3) >> 6;
    h.emphasis = b(3) & 3;
    h.protection = (b(1) & 1) == 0;
    const int padding = (b(2) >> 1) & 1;
    // Samples per frame / 8: 1152 for layer II and MPEG-1 layer III, 576 for
    // layer III of MPEG-2 and 2.5.
    const int perKbit = h.layer == 3 && h.version != 1 ? 72 : 144;
    h.length = perKbit * h.kbps * 1000 / h.rate + padding;
    return h;
}

qsizetype firstFrameFrom(const QByteArray& bytes, qsizetype from)
{
    for (qsizetype i = from; i + 4 <= bytes.size(); ++i)
        if (headerAt(bytes, i))
            return i;
    return -1;
}

// The word of LAME's tag in the frame at, after its side information as if
// no CRC came first: LAME puts it there, and decoders look for it there,
// also in a protected frame.
QByteArray tagWordAt(const QByteArray& bytes, qsizetype at, const FrameHeader& h)
{
    const bool mono = h.mode == 3;
    const int sideInfo = h.version == 1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const QByteArray word = bytes.mid(at + 4 + sideInfo, 4);
    return word == "Xing" || word == "Info" ? word : QByteArray();
}

qsizetype audioFrameStart(const QByteArray& bytes)
{
    const qsizetype first = firstFrameFrom(bytes, afterId3v2(bytes));
    const auto h = headerAt(bytes, first);
    if (!h || tagWordAt(bytes, first, *h).isEmpty())
        return first;
    return firstFrameFrom(bytes, first + std::max(h->length, 4));
}

int32_t le32(const QByteArray& bytes, qsizetype i)
{
    return int32_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]) << 16 |
                   uint32_t(uint8_t(bytes[i + 3])) << 24);
}

int le16(const QByteArray& bytes, qsizetype i)
{
    return uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8;
}

uint64_t le64(const QByteArray& bytes, qsizetype i)
{
    return uint32_t(le32(bytes, i)) | uint64_t(uint32_t(le32(bytes, i + 4))) << 32;
}

// An ASF GUID as the file stores it: the first three fields little-endian.
QByteArray asfGuid(const char* text)
{
    const QUuid id(QLatin1String{text});
    QByteArray bytes;
    for (int k = 0; k < 4; ++k)
        bytes += char(id.data1 >> (8 * k));
    for (const uint16_t field : {id.data2, id.data3}) {
        bytes += char(field);
        bytes += char(field >> 8);
    }
    bytes += QByteArray(reinterpret_cast<const char*>(id.data4), 8);
    return bytes;
}

// Every ASF object starts with its GUID and its 64-bit size, the size
// counting these 24 bytes.
constexpr qsizetype kAsfObjectHead = 24;
// The header object: its head, the count of objects it holds and two
// reserved bytes, then those objects.
constexpr qsizetype kAsfFirstObject = kAsfObjectHead + 4 + 2;

// The end of the whole header object at the start of bytes.
std::optional<qsizetype> asfHeaderEnd(const QByteArray& bytes)
{
    static const QByteArray header = asfGuid("75B22630-668E-11CF-A6D9-00AA0062CE6C");
    if (bytes.size() < kAsfFirstObject || !bytes.startsWith(header))
        return std::nullopt;
    const uint64_t headerSize = le64(bytes, 16);
    if (headerSize < uint64_t(kAsfFirstObject) || headerSize > uint64_t(bytes.size()))
        return std::nullopt;
    return qsizetype(headerSize);
}

// Calls visit(id, at, size) for each object from `from` to end; false when
// an object's size does not fit.
bool forEachAsfObject(const QByteArray& bytes, qsizetype from, qsizetype end,
                      const std::function<void(const QByteArray&, qsizetype, qsizetype)>& visit)
{
    for (qsizetype at = from; at + kAsfObjectHead <= end;) {
        const uint64_t size = le64(bytes, at + 16);
        if (size < uint64_t(kAsfObjectHead) || size > uint64_t(end - at))
            return false;
        visit(bytes.mid(at, 16), at, qsizetype(size));
        at += qsizetype(size);
    }
    return true;
}

QString utf16Text(const QByteArray& bytes, qsizetype at, qsizetype length)
{
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + at), length / 2);
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

// An attribute's value as text: strings as they are, numbers in decimal,
// anything else in hex.
QString asfValueText(const QByteArray& bytes, qsizetype at, qsizetype length, int type)
{
    switch (type) {
    case 0: return utf16Text(bytes, at, length);
    case 2:
    case 3: return length >= 4 ? QString::number(uint32_t(le32(bytes, at))) : QString();
    case 4: return length >= 8 ? QString::number(le64(bytes, at)) : QString();
    case 5: return length >= 2 ? QString::number(le16(bytes, at)) : QString();
    default: return QString::fromLatin1(bytes.mid(at, length).toHex());
    }
}

}

std::optional<FrameHeader> FirstFrameHeader(const QByteArray& bytes)
{
    return headerAt(bytes, firstFrameFrom(bytes, afterId3v2(bytes)));
}

std::optional<FrameHeader> AudioFrameHeader(const QByteArray& bytes)
{
    return headerAt(bytes, audioFrameStart(bytes));
}

std::vector<FrameHeader> AudioFrameHeaders(const QByteArray& bytes)
{
    std::vector<FrameHeader> frames;
    qsizetype i = audioFrameStart(bytes);
    while (const auto h = headerAt(bytes, i)) {
        frames.push_back(*h);
        i += std::max(h->length, 1);
    }
    return frames;
}

QByteArray LameTagWord(const QByteArray& bytes)
{
    const qsizetype first = firstFrameFrom(bytes, afterId3v2(bytes));
    const auto h = headerAt(bytes, first);
    return h ? tagWordAt(bytes, first, *h) : QByteArray();
}

std::optional<VorbisIdHeader> FirstVorbisIdHeader(const QByteArray& bytes)
{
    const qsizetype at = bytes.indexOf(QByteArray("\x01vorbis", 7));
    // "\x01vorbis", version (4), channels (1), rate (4), then three bit rates.
    if (at < 0 || at + 7 + 4 + 1 + 4 + 12 > bytes.size())
        return std::nullopt;
    const qsizetype p = at + 7 + 4;
    return VorbisIdHeader{uint8_t(bytes[p]), le32(bytes, p + 1), le32(bytes, p + 5), le32(bytes, p + 9),
                          le32(bytes, p + 13)};
}

std::optional<AsfAudioHeader> AsfAudioStreamHeader(const QByteArray& bytes)
{
    static const QByteArray fileProperties = asfGuid("8CABDCA1-A947-11CF-8EE4-00C00C205365");
    static const QByteArray streamProperties = asfGuid("B7DC0791-A9B7-11CF-8EE6-00C00C205365");
    static const QByteArray audioMedia = asfGuid("F8699E40-5B4D-11CF-A8FD-00805F5C442B");
    const std::optional<qsizetype> end = asfHeaderEnd(bytes);
    if (!end)
        return std::nullopt;

    // File properties: file ID, five 64-bit fields (file size, creation
    // date, packet count, play and send duration), preroll (64), flags and
    // the two packet sizes (32 each), then the maximum bit rate.
    constexpr qsizetype kMaximumBitrate = kAsfObjectHead + 16 + 8 * 6 + 4 * 3;
    // Stream properties: stream type, error correction type, time offset
    // (64), the two data lengths (32 each), flags (16), reserved (32), then
    // the type-specific data: a WAVEFORMATEX for audio.
    constexpr qsizetype kTypeLength = kAsfObjectHead + 16 + 16 + 8;
    constexpr qsizetype kWaveFormat = kTypeLength + 4 + 4 + 2 + 4;
    constexpr qsizetype kWaveFormatBytes = 2 + 2 + 4 + 4;  // tag, channels, rate, average bytes

    std::optional<int> maximumBitrate;
    std::optional<AsfAudioHeader> audio;
    bool whole = true;
    const bool fits = forEachAsfObject(bytes, kAsfFirstObject, *end, [&](const QByteArray& id, qsizetype at, qsizetype size) {
        if (id == fileProperties && size >= kMaximumBitrate + 4)
            maximumBitrate = le32(bytes, at + kMaximumBitrate);
        if (id == streamProperties && !audio && size >= kWaveFormat
            && bytes.mid(at + kAsfObjectHead, 16) == audioMedia) {
            const uint32_t typeLength = uint32_t(le32(bytes, at + kTypeLength));
            if (typeLength < kWaveFormatBytes || typeLength > uint64_t(size - kWaveFormat)) {
                whole = false;
                return;
            }
            const qsizetype w = at + kWaveFormat;
            audio = AsfAudioHeader{le16(bytes, w), le16(bytes, w + 2), le32(bytes, w + 4), le32(bytes, w + 8), 0};
        }
    });
    if (!fits || !whole || !audio || !maximumBitrate)
        return std::nullopt;
    audio->maximumBitrate = *maximumBitrate;
    return audio;
}

std::optional<std::vector<std::pair<QString, QString>>> AsfTextAttributes(const QByteArray& bytes)
{
    static const QByteArray contentDescription = asfGuid("75B22633-668E-11CF-A6D9-00AA0062CE6C");
    static const QByteArray extendedContent = asfGuid("D2D0A440-E307-11D2-97F0-00A0C95EA850");
    static const QByteArray headerExtension = asfGuid("5FBF03B5-A92E-11CF-8EE3-00C00C205365");
    static const QByteArray metadata = asfGuid("C5F8CBEA-5BAF-4877-8467-AA8C44FA4CCA");
    static const QByteArray metadataLibrary = asfGuid("44231C94-9498-49D1-A141-1D134E457054");
    const std::optional<qsizetype> end = asfHeaderEnd(bytes);
    if (!end)
        return std::nullopt;
    std::vector<std::pair<QString, QString>> attributes;
    bool whole = true;
    // Each reads a record at p within the object's end e, or marks the header broken.
    auto need = [&](qsizetype p, qsizetype count, qsizetype e) {
        if (p + count > e)
            whole = false;
        return whole;
    };
    std::function<void(const QByteArray&, qsizetype, qsizetype)> visit = [&](const QByteArray& id, qsizetype at,
                                                                              qsizetype size) {
        const qsizetype e = at + size;
        qsizetype p = at + kAsfObjectHead;
        if (id == contentDescription) {
            static const char* const names[] = {"Title", "Author", "Copyright", "Description", "Rating"};
            if (!need(p, 10, e))
                return;
            qsizetype text = p + 10;
            for (int i = 0; i < 5; ++i) {
                const int length = le16(bytes, p + 2 * i);
                if (!need(text, length, e))
                    return;
                // A field of no text (its length 0, or a lone terminator) is no tag.
                const QString value = utf16Text(bytes, text, length);
                if (!value.isEmpty())
                    attributes.emplace_back(names[i], value);
                text += length;
            }
        } else if (id == extendedContent) {
            if (!need(p, 2, e))
                return;
            const int count = le16(bytes, p);
            p += 2;
            for (int i = 0; i < count; ++i) {
                if (!need(p, 2, e))
                    return;
                const int nameLength = le16(bytes, p);
                if (!need(p + 2, nameLength + 4, e))
                    return;
                const QString name = utf16Text(bytes, p + 2, nameLength);
                const int type = le16(bytes, p + 2 + nameLength);
                const int valueLength = le16(bytes, p + 4 + nameLength);
                p += 6 + nameLength;
                if (!need(p, valueLength, e))
                    return;
                attributes.emplace_back(name, asfValueText(bytes, p, valueLength, type));
                p += valueLength;
            }
        } else if (id == metadata || id == metadataLibrary) {
            if (!need(p, 2, e))
                return;
            const int count = le16(bytes, p);
            p += 2;
            for (int i = 0; i < count; ++i) {
                if (!need(p, 12, e))
                    return;
                const int nameLength = le16(bytes, p + 4);
                const int type = le16(bytes, p + 6);
                const qsizetype valueLength = uint32_t(le32(bytes, p + 8));
                if (!need(p + 12, nameLength + valueLength, e))
                    return;
                attributes.emplace_back(utf16Text(bytes, p + 12, nameLength),
                                        asfValueText(bytes, p + 12 + nameLength, valueLength, type));
                p += 12 + nameLength + valueLength;
            }
        } else if (id == headerExtension) {
            // A reserved GUID and 16 bits, the size of the objects it holds, then those.
            if (need(p, 22, e) && !forEachAsfObject(bytes, p + 22, e, visit))
                whole = false;
        }
    };
    if (!forEachAsfObject(bytes, kAsfFirstObject, *end, visit) || !whole)
        return std::nullopt;
    return attributes;
}
