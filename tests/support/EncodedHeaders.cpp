#include "support/EncodedHeaders.h"

#include <algorithm>
#include <cstdint>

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

qsizetype audioFrameStart(const QByteArray& bytes)
{
    const qsizetype start = afterId3v2(bytes);
    const qsizetype info = std::max(bytes.indexOf("Info", start), bytes.indexOf("Xing", start));
    return firstFrameFrom(bytes, info >= 0 ? info : start);
}

int32_t le32(const QByteArray& bytes, qsizetype i)
{
    return int32_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8 | uint8_t(bytes[i + 2]) << 16 |
                   uint32_t(uint8_t(bytes[i + 3])) << 24);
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
