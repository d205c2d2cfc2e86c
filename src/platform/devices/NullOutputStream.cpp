/*
 * Simulates playback on the virtual clock. start registers with the clock and fills a 40 ms buffer
 * from the source, and each tick moves the frames due from buffered_ to played_ before refilling.
 */
#include "platform/devices/NullOutputStream.h"

#include "platform/devices/NullAudioClock.h"

#include <algorithm>

NullOutputStream::~NullOutputStream()
{
    stop();
}

bool NullOutputStream::start(int sampleRate, int channels, Source source)
{
    stop();
    source_ = std::move(source);
    sampleRate_ = sampleRate;
    channels_ = channels;
    clockMicroseconds_ = 0;
    clockFrames_ = 0;
    buffered_ = 0;
    played_ = 0;
    running_ = true;
    connect(&NullAudioClock::Instance(), &NullAudioClock::ticked, this, &NullOutputStream::onTick);
    NullAudioClock::Instance().addUser();
    refill();
    return true;
}

void NullOutputStream::stop()
{
    if (!running_)
        return;
    running_ = false;
    disconnect(&NullAudioClock::Instance(), &NullAudioClock::ticked, this, &NullOutputStream::onTick);
    NullAudioClock::Instance().removeUser();
    // Frames still held are dropped, not counted as played.
    buffered_ = 0;
}

void NullOutputStream::refill()
{
    if (!running_)
        return;
    // At 44100 Hz the buffer holds 1764 frames; room is the part of that not yet filled.
    const int64_t room = static_cast<int64_t>(sampleRate_) * BufferMilliseconds / 1000 - buffered_;
    if (room <= 0)
        return;
    scratch_.resize(static_cast<size_t>(room * channels_));
    buffered_ += source_(scratch_.data(), room);
}

void NullOutputStream::onTick(qint64 elapsedMicroseconds)
{
    if (!running_)
        return;
    // Frames due are derived from the total time, so no rounding error builds up.
    clockMicroseconds_ += elapsedMicroseconds;
    const int64_t clockFrames = clockMicroseconds_ * sampleRate_ / 1000000;
    const int64_t due = clockFrames - clockFrames_;
    clockFrames_ = clockFrames;
    // When the source fell behind, only buffered frames count as played, so the played count lags
    // the clock as it would after an underrun.
    const int64_t played = std::min(due, buffered_);
    buffered_ -= played;
    played_ += played;
    refill();
    emit progressed(elapsedMicroseconds);
}
