#include "platform/devices/NullInputStream.h"

#include "platform/devices/NullAudioClock.h"

#include <QFile>

#include <algorithm>

NullInputStream::~NullInputStream()
{
    stop();
}

bool NullInputStream::start(int sampleRate, int channels)
{
    stop();
    sampleRate_ = sampleRate;
    channels_ = channels;
    clockMicroseconds_ = 0;
    clockFrames_ = 0;
    captured_.clear();
    const QString input = qEnvironmentVariable("TUNEMILL_AUDIO_INPUT");
    if (!input.isEmpty()) {
        SF_INFO info{};
        file_ = sf_open(QFile::encodeName(input).constData(), SFM_READ, &info);
        if (!file_) {
            errorText_ = QStringLiteral("The input file %1 cannot be read: %2").arg(input, QString::fromUtf8(sf_strerror(nullptr)));
            return false;
        }
        fileChannels_ = info.channels;
    }
    running_ = true;
    connect(&NullAudioClock::Instance(), &NullAudioClock::ticked, this, &NullInputStream::onTick);
    NullAudioClock::Instance().addUser();
    return true;
}

void NullInputStream::stop()
{
    if (file_) {
        sf_close(file_);
        file_ = nullptr;
    }
    if (!running_)
        return;
    running_ = false;
    disconnect(&NullAudioClock::Instance(), &NullAudioClock::ticked, this, &NullInputStream::onTick);
    NullAudioClock::Instance().removeUser();
}

void NullInputStream::takeCaptured(std::vector<int16_t>& out)
{
    out.insert(out.end(), captured_.begin(), captured_.end());
    captured_.clear();
}

void NullInputStream::onTick(qint64 elapsedMicroseconds)
{
    if (!running_)
        return;
    clockMicroseconds_ += elapsedMicroseconds;
    const int64_t clockFrames = clockMicroseconds_ * sampleRate_ / 1000000;
    produce(clockFrames - clockFrames_);
    clockFrames_ = clockFrames;
    emit progressed(elapsedMicroseconds);
}

void NullInputStream::produce(int64_t frames)
{
    const size_t start = captured_.size();
    captured_.resize(start + static_cast<size_t>(frames * channels_), 0);
    if (!file_ || frames <= 0)
        return;
    fileScratch_.resize(static_cast<size_t>(frames * fileChannels_));
    const sf_count_t got = sf_readf_short(file_, fileScratch_.data(), frames);
    for (sf_count_t f = 0; f < got; ++f) {
        const int16_t* in = fileScratch_.data() + f * fileChannels_;
        int16_t* out = captured_.data() + start + static_cast<size_t>(f * channels_);
        if (channels_ == 1 && fileChannels_ >= 2)
            out[0] = static_cast<int16_t>((in[0] + in[1]) / 2);
        else
            for (int c = 0; c < channels_; ++c)
                out[c] = in[std::min(c, fileChannels_ - 1)];
    }
}
