// What the LAME, twolame and libvorbis encoders write for a format, told
// without calling their libraries, which live in the codec module
// (CodecModule.h): the program describes formats long before it writes one.

#include "platform/audio/LameEncoder.h"
#include "platform/audio/LameVbrMode.h"
#include "platform/audio/OutputFormats.h"
#include "platform/audio/TwolameEncoder.h"
#include "platform/audio/VorbisEncoder.h"

AudioFormatInfo LameEncoder::Describe(const MP3LameSettings& s)
{
    AudioFormatInfo info;
    info.codec = AudioCodec::MpegLayer3;
    info.sampleRate = s.Frequency;
    // Any Channels value other than 1 is described as two channels.
    info.channels = s.Channels == 1 ? 1 : 2;
    info.variableBitRate = LameVbrMode(s.VBRMethod) != vbr_off;
    // A constant rate is described in bits per second, so Bitrate 192 gives 192000. Under VBR it
    // is left at 0 because the rate varies.
    info.bitRate = info.variableBitRate ? 0 : s.Bitrate * 1000;
    // The version follows the sample rate: 44100 gives 1, 22050 gives 2, and 11025 gives 25.
    info.codecVersion = s.Frequency >= 32000 ? 1 : s.Frequency >= 16000 ? 2 : 25;
    // ChannelMode 1 is stereo and 4 is dual channel; any other value is described as joint stereo.
    if (info.channels == 2)
        info.channelMode = s.ChannelMode == 1 ? ChannelMode::Stereo
            : s.ChannelMode == 4              ? ChannelMode::DualChannel
                                              : ChannelMode::JointStereo;
    return info;
}

AudioFormatInfo TwolameEncoder::Describe(int sampleRate, int kbps, int mode)
{
    AudioFormatInfo info;
    info.codec = AudioCodec::MpegLayer2;
    info.sampleRate = sampleRate;
    info.channels = TwolameEncoder::ChannelsOfMode(mode);
    info.bitRate = kbps * 1000;
    // 32000 Hz and above is version 1, and every lower rate is version 2.
    info.codecVersion = sampleRate >= 32000 ? 1 : 2;
    // Modes 3 and 4 both describe joint stereo. A mode outside 2 to 5 leaves channelMode at its
    // default.
    if (mode == 2)
        info.channelMode = ChannelMode::Stereo;
    else if (mode == 3 || mode == 4)
        info.channelMode = ChannelMode::JointStereo;
    else if (mode == 5)
        info.channelMode = ChannelMode::DualChannel;
    return info;
}

AudioFormatInfo VorbisEncoder::Describe(const OggOutput& f)
{
    AudioFormatInfo info;
    info.codec = AudioCodec::Vorbis;
    info.sampleRate = f.sampleRate;
    info.channels = f.channels;
    info.quality = f.quality;
    // A quality of 0 or more, or any minimum or maximum bound, counts as variable. A bit rate is
    // given only when quality is below 0, so quality -1 with nominalKbps 128 gives 128000.
    info.variableBitRate = f.quality >= 0 || f.minKbps > 0 || f.maxKbps > 0;
    info.bitRate = f.quality >= 0 ? 0 : f.nominalKbps * 1000;
    return info;
}
