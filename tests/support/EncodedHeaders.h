#pragma once
// What an encoded file says of itself: the MPEG audio frame headers of an
// MP3 or MP2 file, the identification header of an Ogg Vorbis stream and
// the audio stream and the text attributes of an ASF (WMA) header, read from
// the bytes so that tests check what the encoder wrote, not what our reader
// reports.

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The fields of an MPEG audio frame header.
struct FrameHeader {
    int version;     // 1, 2 or 25
    int layer;
    int kbps;
    int rate;
    int mode;        // 0 stereo, 1 joint, 2 dual, 3 mono
    int emphasis;    // the two emphasis bits
    bool protection; // a CRC follows the header (the protection bit is 0)
    int length;      // bytes of the whole frame
};

// The first frame header in bytes, after an ID3v2 tag.
std::optional<FrameHeader> FirstFrameHeader(const QByteArray& bytes);
// The first frame after LAME's Info/Xing frame, so that it shows the audio's
// own bit rate.
std::optional<FrameHeader> AudioFrameHeader(const QByteArray& bytes);
// Every frame from that one on, frame after frame, to the first bytes that
// are no frame (an ID3v1 tag, the end).
std::vector<FrameHeader> AudioFrameHeaders(const QByteArray& bytes);
// The word that opens LAME's tag in the first frame, after the side
// information: "Xing" (VBR), "Info" (constant bit rate), or empty when the
// first frame is audio.
QByteArray LameTagWord(const QByteArray& bytes);

// The Vorbis identification header of an Ogg Vorbis file.
struct VorbisIdHeader {
    int channels;
    int rate;
    int maximumBitrate;  // bit/s, 0 or -1 when unset
    int nominalBitrate;
    int minimumBitrate;
};
std::optional<VorbisIdHeader> FirstVorbisIdHeader(const QByteArray& bytes);

// The audio stream an ASF file's header declares: the WAVEFORMATEX of its
// first audio stream properties object and the file properties' maximum
// bit rate.
struct AsfAudioHeader {
    int formatTag;         // 0x0161 for WMA version 2
    int channels;
    int rate;
    int bytesPerSecond;    // the stream's average
    int maximumBitrate;    // bit/s, of the whole file
};
// Nothing when the bytes do not begin with a whole ASF header object holding
// both objects.
std::optional<AsfAudioHeader> AsfAudioStreamHeader(const QByteArray& bytes);

// The tags an ASF file's header holds, in file order, as other players read
// them: the content description's fields with text ("Title", "Author",
// "Copyright", "Description", "Rating"), then every attribute of the extended
// content description and of the metadata objects ("WM/AlbumTitle", ...),
// empty ones included; numbers in decimal. Nothing when the header is not
// whole.
std::optional<std::vector<std::pair<QString, QString>>> AsfTextAttributes(const QByteArray& bytes);
