#pragma once
// A description of one audio format, read from a file or set on a writer, and
// the one table that turns it into the format text of AudioFile2 and
// AudioInformation2. The texts are fixed and locale-independent: they always
// hold the rate grouped with a comma ("44,100 Hz") and, for constant bit
// rates, "NNN kbps", which the player's read-outs look for.

#include <QString>

enum class AudioCodec {
    Unknown,    // a codec outside the table; codecName gives its name
    Pcm,        // integer PCM, bitsPerSample 8/16/24/32
    PcmFloat,   // IEEE float PCM, 32 or 64 bits
    ALaw,
    MuLaw,
    ImaAdpcm,   // IMA ADPCM in WAV
    MsAdpcm,    // Microsoft ADPCM in WAV
    Gsm610,
    G721,       // G.721 ADPCM, 4-bit codewords
    G723,       // G.723 ADPCM, 3- or 5-bit codewords
    G726,       // G.726 ADPCM, 2- to 5-bit codewords
    OkiAdpcm,   // Dialogic OKI ADPCM (VOX)
    MpegLayer1,
    MpegLayer2,
    MpegLayer3,
    Wma,        // Windows Media Audio (version in codecVersion)
    Vorbis,
    Musepack,
    Dss,
};

enum class ChannelMode { ByCount, Stereo, JointStereo, DualChannel };

struct AudioFormatInfo {
    AudioCodec codec = AudioCodec::Pcm;
    int sampleRate = 44100;
    int channels = 2;
    int bitsPerSample = 16;     // bits of a sample, or of a codeword for ADPCM
    int bitRate = 0;            // bits per second; 0 when unknown
    bool variableBitRate = false;
    int quality = -1;           // encoder quality × 100 (Vorbis); -1 none
    int codecVersion = 0;       // MPEG version (1, 2, 25 for 2.5) or WMA version
    ChannelMode channelMode = ChannelMode::ByCount;
    QString codecName;          // only for AudioCodec::Unknown

    bool operator==(const AudioFormatInfo&) const = default;
};

// The format text, e.g. "MPEG 1 Layer 3, 44,100 Hz, 128 kbps, Stereo".
QString DescribeFormat(const AudioFormatInfo& format);

// "44,100": a whole number grouped by thousands with commas, whatever the
// locale.
QString GroupedNumber(long long value);
