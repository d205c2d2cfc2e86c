#pragma once
// The encoder delay and padding that an MP3 file's LAME/Info header records,
// read with LAME's own header parser. FFmpeg drops both while decoding but
// reports a duration that still holds them; with these the length of such a
// file is exact before it has been decoded.

#include <QIODevice>

#include <optional>

struct Mp3EncoderPadding {
    int delay = 0;   // samples dropped at the start
    int padding = 0; // samples dropped at the end
};

// Reads from the device's current start; leaves its position changed.
std::optional<Mp3EncoderPadding> ReadMp3EncoderPadding(QIODevice& device);
