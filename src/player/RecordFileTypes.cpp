#include "player/RecordFileTypes.h"

#include "platform/audio/AudioFile2.h"

const QString& RecordFileFilter()
{
    static const QString filter = QStringLiteral("Wav files (*.wav)|*.wav|")
                                  + QStringLiteral("MP3 files (*.mp3)|*.mp3|")
                                  + QStringLiteral("Dialogic ADPCM files (*.vox)|*.vox|")
                                  + QStringLiteral("Raw files (*.pcm;*.raw)|*.pcm;*.raw|")
                                  + QStringLiteral("G726 files (*.g726)|*.g726");
    return filter;
}

int SetDefaultRecordFormat(AudioFile2& file, int16_t fileType)
{
    const int rate = file.SampleRate();
    const int channels = file.Channels();
    switch (fileType) {
    case RecordFileType::Mp3:
        return file.SetFormatMP3(rate, Mp3DefaultKbps, channels);
    case RecordFileType::Vox:
        return file.SetFormatVOX(rate);
    case RecordFileType::Raw:
        return file.SetFormatRAW(file.RawCompression(), rate, channels, file.BitsPerSample());
    case RecordFileType::G726:
        // G.726 is coded at 8,000 Hz only: taking the current rate (44,100 Hz
        // on a fresh object) would refuse every G.726 recording.
        return file.SetFormatG726(G726SampleRate, G726DefaultBits);
    default:
        return file.SetFormatPCM(rate, channels, file.BitsPerSample());
    }
}
