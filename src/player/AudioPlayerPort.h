/*
 * Forwards each EnginePlayer call to one AudioPlayer2, so the playback engine can be driven by a
 * test player instead of the device.
 */
#pragma once
// The engine's view of the main window's AudioPlayer2.

#include "platform/devices/AudioPlayer2.h"
#include "player/PlaybackEngine.h"

#include <utility>

class AudioPlayerPort : public EnginePlayer {
public:
    // Holds a reference only; the AudioPlayer2 must outlive this port.
    explicit AudioPlayerPort(AudioPlayer2& player) : p_(player) {}
    void SetFormat(int sampleRate, int channels) override { p_.SetFormat(sampleRate, channels); }
    void Play() override { p_.Play(); }
    void Stop() override { p_.Stop(); }
    int Status() const override { return p_.Status(); }
    void LoadArray(AudioBlock block) override { p_.LoadArray(std::move(block)); }
    void Reset() override { p_.Reset(); }
    int64_t PlayedSamples() const override { return p_.PlayedSamples(); }
    int64_t MillisecondsToSamples(int64_t ms) const override
    {
        // AudioPlayer2 takes a 32-bit count, so the 64-bit value is cast to int32_t here and in
        // the reverse conversion.
        return p_.MillisecondsToSamples(static_cast<int32_t>(ms));
    }
    int64_t SamplesToMilliseconds(int64_t samples) const override
    {
        return p_.SamplesToMilliseconds(static_cast<int32_t>(samples));
    }

private:
    AudioPlayer2& p_;
};
