#include "platform/audio/Mp3EncoderPadding.h"

#include <lame/lame.h>

#include <QByteArray>

#include <algorithm>
#include <vector>

namespace {

// An ID3v2 tag in front of the first frame: 10 header bytes and a size in
// four 7-bit bytes (plus a footer when its flag is set).
qint64 Id3v2TagSize(const QByteArray& head)
{
    if (head.size() < 10 || !head.startsWith("ID3"))
        return 0;
    qint64 size = 0;
    for (int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<unsigned char>(head[i]) & 0x7F);
    const bool footer = (static_cast<unsigned char>(head[5]) & 0x10) != 0;
    return 10 + size + (footer ? 10 : 0);
}

}

std::optional<Mp3EncoderPadding> ReadMp3EncoderPadding(QIODevice& device)
{
    if (!device.seek(0))
        return std::nullopt;
    const qint64 tagSize = Id3v2TagSize(device.peek(10));
    if (!device.seek(tagSize))
        return std::nullopt;
    // The Info frame is the first frame; a few kilobytes always hold it.
    QByteArray head = device.read(16 * 1024);
    hip_t hip = hip_decode_init();
    if (!hip)
        return std::nullopt;
    std::optional<Mp3EncoderPadding> result;
    mp3data_struct data{};
    std::vector<short> left(1152 * 4), right(1152 * 4);
    int delay = -1, padding = -1;
    // The parser takes its input in small pieces and reports the header once
    // it has seen the whole Info frame.
    constexpr int kPiece = 512;
    for (int offset = 0; offset < head.size() && delay < 0; offset += kPiece) {
        const int size = std::min<int>(kPiece, int(head.size()) - offset);
        if (hip_decode1_headersB(hip, reinterpret_cast<unsigned char*>(head.data()) + offset, size,
                                 left.data(), right.data(), &data, &delay, &padding) < 0)
            break;
    }
    if (data.header_parsed && delay >= 0 && padding >= 0)
        result = Mp3EncoderPadding{delay, padding};
    hip_decode_exit(hip);
    return result;
}
