/*
 * Produces recorder input in step with the shared virtual clock. start registers with the clock,
 * each tick turns the total elapsed time into a frame count, and produce appends that many frames
 * to captured_, either read from an optional PCM file or left as silence. takeCaptured hands the
 * accumulated samples to the owner and empties the buffer.
 */
#include "platform/devices/NullInputStream.h"

#include "platform/audio/CodecModule.h"
#include "platform/devices/NullAudioClock.h"

#include <algorithm>

NullInputStream::NullInputStream() = default;

NullInputStream::~NullInputStream()
{
    stop();
}

bool NullInputStream::start(int sampleRate, int channels)
{
    // Stopping first keeps the clock's user count balanced when start is called on a stream that
    // is already running.
    stop();
    sampleRate_ = sampleRate;
    channels_ = channels;
    clockMicroseconds_ = 0;
    clockFrames_ = 0;
    captured_.clear();
    const QString input = qEnvironmentVariable("TUNEMILL_AUDIO_INPUT");
    if (!input.isEmpty()) {
        QString why;
        const CodecModuleEntries* module = CodecModule(&why);
        file_ = module ? module->openPcmInput(input, &why) : nullptr;
        if (!file_) {
            errorText_ = QStringLiteral("The input file %1 cannot be read: %2").arg(input, why);
            return false;
        }
    }
    running_ = true;
    connect(&NullAudioClock::Instance(), &NullAudioClock::ticked, this, &NullInputStream::onTick);
    NullAudioClock::Instance().addUser();
    return true;
}

void NullInputStream::stop()
{
    file_.reset();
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
    // Frames are counted from the running total, so fractions carry over: at 44100 Hz with 1000 µs
    // ticks the totals go 44, 88, 132 and reach 441 after ten ticks.
    const int64_t clockFrames = clockMicroseconds_ * sampleRate_ / 1000000;
    produce(clockFrames - clockFrames_);
    clockFrames_ = clockFrames;
    emit progressed(elapsedMicroseconds);
}

void NullInputStream::produce(int64_t frames)
{
    const size_t start = captured_.size();
    // Zero-filled first, so frames the file cannot supply (none open, or past its end) stay
    // silence.
    captured_.resize(start + static_cast<size_t>(frames * channels_), 0);
    if (!file_ || frames <= 0)
        return;
    const int fileChannels = file_->channels();
    fileScratch_.resize(static_cast<size_t>(frames * fileChannels));
    const int64_t got = file_->read(fileScratch_.data(), frames);
    for (int64_t f = 0; f < got; ++f) {
        const int16_t* in = fileScratch_.data() + f * fileChannels;
        int16_t* out = captured_.data() + start + static_cast<size_t>(f * channels_);
        // A mono recording averages the file's first two channels; otherwise each channel copies
        // the file channel with the same number, reusing the file's last channel when it has
        // fewer.
        if (channels_ == 1 && fileChannels >= 2)
            out[0] = static_cast<int16_t>((in[0] + in[1]) / 2);
        else
            for (int c = 0; c < channels_; ++c)
                out[c] = in[std::min(c, fileChannels - 1)];
    }
}
