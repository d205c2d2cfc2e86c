/*
 * Builds the comma-joined format text from an AudioFormatInfo: codec name, rate grouped by
 * thousands, then one of quality, VBR or a rounded kbps figure, then the channel layout. The two
 * anonymous helpers give the codec and channel parts, and GroupedNumber, also used for the rate,
 * inserts commas by hand instead of asking the locale.
 */
#include "platform/audio/AudioFormatInfo.h"

#include <QStringList>

namespace {

// Codecs outside the table, AudioCodec::Unknown included, fall through to codecName, or "Unknown"
// when that is empty.
QString CodecText(const AudioFormatInfo& f)
{
    switch (f.codec) {
    case AudioCodec::Pcm: return QString("PCM %1 bit").arg(f.bitsPerSample);
    case AudioCodec::PcmFloat: return QString("PCM Float %1 bit").arg(f.bitsPerSample);
    case AudioCodec::ALaw: return "A-Law";
    case AudioCodec::MuLaw: return "mu-Law";
    case AudioCodec::ImaAdpcm: return "IMA ADPCM";
    case AudioCodec::MsAdpcm: return "Microsoft ADPCM";
    case AudioCodec::Gsm610: return "GSM 6.10";
    case AudioCodec::G721: return "G.721 ADPCM";
    case AudioCodec::G723: return QString("G.723 ADPCM %1 bit").arg(f.bitsPerSample);
    case AudioCodec::G726: return QString("G.726 ADPCM %1 bit").arg(f.bitsPerSample);
    case AudioCodec::OkiAdpcm: return "Dialogic OKI ADPCM";
    case AudioCodec::MpegLayer1:
    case AudioCodec::MpegLayer2:
    case AudioCodec::MpegLayer3: {
        // codecVersion 25 reads as "2.5", and 0 or less as 1: MpegLayer3 with version 2 gives
        // "MPEG 2 Layer 3", with 25 "MPEG 2.5 Layer 3".
        const int layer = f.codec == AudioCodec::MpegLayer1 ? 1 : f.codec == AudioCodec::MpegLayer2 ? 2 : 3;
        const QString version = f.codecVersion == 25 ? "2.5" : QString::number(f.codecVersion > 0 ? f.codecVersion : 1);
        return QString("MPEG %1 Layer %2").arg(version).arg(layer);
    }
    case AudioCodec::Wma:
        return f.codecVersion > 0 ? QString("Windows Media Audio V%1").arg(f.codecVersion) : QString("Windows Media Audio");
    case AudioCodec::Vorbis: return "Ogg Vorbis";
    case AudioCodec::Musepack: return "Musepack";
    case AudioCodec::Dss: return "DSS";
    case AudioCodec::Unknown: break;
    }
    return f.codecName.isEmpty() ? QString("Unknown") : f.codecName;
}

QString ChannelText(const AudioFormatInfo& f)
{
    // An explicit mode wins over the count. ByCount maps 1 to Mono, 2 to Stereo and any other
    // count to "N Channels", such as 6 to "6 Channels".
    switch (f.channelMode) {
    case ChannelMode::Stereo: return "Stereo";
    case ChannelMode::JointStereo: return "Joint Stereo";
    case ChannelMode::DualChannel: return "Dual Channel";
    case ChannelMode::ByCount: break;
    }
    if (f.channels == 1)
        return "Mono";
    if (f.channels == 2)
        return "Stereo";
    return QString("%1 Channels").arg(f.channels);
}

}

// Commas go in from the right every three digits, and the loop stops above 0 so none leads. For
// 1234567 the commas go in at 4, giving "1234,567", then at 1, giving "1,234,567".
QString GroupedNumber(long long value)
{
    const bool negative = value < 0;
    QString digits = QString::number(negative ? -value : value);
    for (int i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, ',');
    return negative ? "-" + digits : digits;
}

QString DescribeFormat(const AudioFormatInfo& f)
{
    QStringList parts;
    parts << CodecText(f) << GroupedNumber(f.sampleRate) + " Hz";
    // Only one figure goes in: quality first, then VBR, then a known constant rate. Quality 450
    // shows "Quality 4.50". bitRate 127600 rounds to (127600+500)/1000 = 128 kbps. With no
    // quality, no VBR and a bitRate of 0, nothing is added.
    if (f.quality >= 0)
        parts << QString("Quality %1").arg(f.quality / 100.0, 0, 'f', 2);
    else if (f.variableBitRate)
        parts << "VBR";
    else if (f.bitRate > 0)
        parts << QString("%1 kbps").arg((f.bitRate + 500) / 1000);
    parts << ChannelText(f);
    return parts.join(", ");
}
