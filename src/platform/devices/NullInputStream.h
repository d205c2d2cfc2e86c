#pragma once
// An input on the virtual clock: silence, or the frames of the WAV file named
// by TUNEMILL_AUDIO_INPUT (then silence after its end). The file's frames are
// taken at the recorder's rate as they are; a mono file feeds both channels,
// a stereo file is mixed for a mono recording.

#include "platform/devices/InputStream.h"

#include <memory>

class PcmFileInput;

class NullInputStream : public InputStream {
    Q_OBJECT
public:
    NullInputStream();
    ~NullInputStream() override;
    bool start(int sampleRate, int channels) override;
    void stop() override;
    void takeCaptured(std::vector<int16_t>& out) override;

private:
    void onTick(qint64 elapsedMicroseconds);
    void produce(int64_t frames);

    int sampleRate_ = 44100;
    int channels_ = 2;
    bool running_ = false;
    qint64 clockMicroseconds_ = 0;
    int64_t clockFrames_ = 0;
    std::unique_ptr<PcmFileInput> file_;
    std::vector<int16_t> captured_;
    std::vector<int16_t> fileScratch_;
};
