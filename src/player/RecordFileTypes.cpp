#include "player/RecordFileTypes.h"

#include "platform/audio/AudioFile2.h"
#include "platform/audio/HeaderlessFormats.h"

const QString& RecordFileFilter()
{
    static const QString filter = QStringLiteral("Wav files (*.wav)|*.wav|")
                                  + QStringLiteral("MP3 files (*.mp3)|*.mp3|")
                                  + QStringLiteral("Dialogic ADPCM files (*.vox)|*.vox|")
                                  + QStringLiteral("Raw files (*.pcm;*.raw)|*.pcm;*.raw|")
                                  + QStringLiteral("G726 files (*.g726)|*.g726");
    return filter;
}

int VoxSampleRate()
{
    return HeaderlessSampleRate(QStringLiteral(".vox"), 8000);
}

namespace {

struct StartingPoint {
    int rate;
    int channels;
    int bits;
    int compression;
};

int setFormatOfType(AudioFile2& file, int16_t fileType, const StartingPoint& from)
{
    switch (fileType) {
    case RecordFileType::Mp3:
        return file.SetFormatMP3(from.rate, Mp3DefaultKbps, from.channels);
    case RecordFileType::Vox:
        return file.SetFormatVOX(VoxSampleRate());
    case RecordFileType::Raw:
        return file.SetFormatRAW(from.compression, from.rate, from.channels, from.bits);
    case RecordFileType::G726:
        // G.726 is coded at 8,000 Hz only: taking the current rate (44,100 Hz
        // on a fresh object) would refuse every G.726 recording.
        return file.SetFormatG726(G726SampleRate, G726DefaultBits);
    default:
        return file.SetFormatPCM(from.rate, from.channels, from.bits);
    }
}

}

int SetDefaultRecordFormat(AudioFile2& file, int16_t fileType)
{
    const StartingPoint current{file.SampleRate(), file.Channels(), file.BitsPerSample(), file.RawCompression()};
    if (setFormatOfType(file, fileType, current) >= 0)
        return file.Status();
    // The current format may be one the type cannot take (4-bit codewords
    // after a VOX recording, a rate MP3 has not): then the type starts from
    // a fresh object's format, so that it can still be recorded.
    const AudioFormatInfo fresh;
    return setFormatOfType(file, fileType, {fresh.sampleRate, fresh.channels, fresh.bitsPerSample, 1});
}
