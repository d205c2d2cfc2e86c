#pragma once
// The player: a queue of PCM blocks played on an output device, with volume,
// a twelve-band equalizer and the frames now sounding for the display.
//
// How it talks to its owner:
// - Play starts (or restarts) the played count at 0 and plays what is queued;
//   blocks loaded while stopped stay queued for the next Play. Stop drops the
//   queue and what the device still holds. Reset drops the queue and the
//   device's frames, restarts the count and goes on playing what comes next.
// - RequestOnLoadArray: fewer than two blocks are waiting and no request is
//   outstanding. A request is made on Play, after a block end has been handled,
//   and again after a request that was answered with a block. So an owner
//   that loads one block per request and one per block end keeps two or three
//   blocks ahead, never more.
// - EndArrayPlay: a queued block has been played to its last frame.
// - EndPlay: everything queued has been played, every request and block end
//   has been handled, and the last request brought no block. Never because
//   of Stop or Reset.
// - Timer(CurrentSamples, LevelLeft, LevelRight) every TimerInterval ms while
//   playing: the frames heard since the last Play or Reset, and the peak of
//   each channel over the last interval, as dBFS + 100 clipped to 0..100.
// All four are queued signals: they arrive through the event loop, never from
// inside a call of this class, and never after Stop, Reset or destruction
// (what was pending then is dropped).
//
// A block's samples are taken in the player's format (SetFormat; 44,100 Hz
// stereo until it is called), whatever rate and channels the block carries.

#include "platform/CallStatus.h"
#include "platform/audio/AudioBlock.h"
#include "platform/devices/EqualizerBands.h"

#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

class OutputStream;

class AudioPlayer2 : public QObject {
    Q_OBJECT
public:
    explicit AudioPlayer2(QObject* parent = nullptr);
    ~AudioPlayer2() override;

    // Devices: index 0 is the desktop's default output. Any index is taken;
    // one out of range only makes DeviceValid false.
    int DeviceCount() const;
    int Device() const { return device_; }
    void SetDevice(int index);
    bool DeviceValid() const;

    // 16-bit PCM at this rate (8,000 .. 384,000 Hz) and 1 or 2 channels. A
    // format outside that leaves the old one and makes Status negative.
    void SetFormat(int sampleRate, int channels);
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }

    void Play();
    void Stop();
    // 0 after a successful call, negative after a failed one; ErrorText says why.
    int Status() const { return status_.code(); }
    QString ErrorText() const { return status_.text(); }

    // Queues a block; an empty block is refused (false). A block handed over
    // (moved) is queued without copying its samples.
    bool LoadArray(AudioBlock block);
    void Reset();

    int32_t PlayedSamples() const;
    // Our own member: while playing, the output device (its sound server)
    // went away and the player waits for it. Nothing is heard meanwhile and
    // the played count stands still; once the device is back, playback goes
    // on from the last frame heard, so the queue still plays to its end.
    bool WaitingForDevice() const;
    int32_t MillisecondsToSamples(int32_t milliseconds) const;
    int32_t SamplesToMilliseconds(int32_t samples) const;
    // The count frames that sound now (the last ones heard), zero-padded
    // where nothing has sounded yet.
    AudioBlock GetCurrentSamples(int count) const;

    int TimerInterval() const { return timerIntervalMs_; }
    void SetTimerInterval(int milliseconds);

    // 0 .. 65535, linear amplitude; kept across files and formats.
    int Volume() const { return volume_; }
    void SetVolume(int volume);

    bool EqualizerEnabled() const { return equalizerEnabled_; }
    void SetEqualizerEnabled(bool enabled);
    // Gains in dB of bands 1 to 12 (-12 .. +12, 0 flat); a thirteenth value
    // is accepted and unused. Applied during playback without clicks.
    void SetEqualizer(std::span<const float> bands);
    // Our own member: the twelve gains last set, for whoever shows them.
    const std::array<float, EqualizerBands::Count>& Equalizer() const { return equalizerGains_; }

signals:
    void RequestOnLoadArray();
    void EndArrayPlay();
    void EndPlay();
    void Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight);

private:
    enum class Event { Request, BlockEnd, EndCheck };
    struct QueuedBlock {
        std::vector<int16_t> samples;
        int64_t taken = 0;  // frames already handed to the device
    };

    bool openStream();
    void closeStream();
    void clearQueue();
    // A new generation: whatever is in flight will be dropped on arrival.
    void dropPendingEvents();
    int64_t pull(int16_t* dst, int64_t maxFrames);
    void onProgress(qint64 elapsedMicroseconds);
    void post(Event event);
    void deliver(Event event, quint64 generation);
    void requestIfShort();
    void checkEnd();
    int unplayedBlocks() const;
    int64_t heardFrames() const;

    class Impl;
    std::unique_ptr<Impl> d_;

    int device_ = 0;
    int sampleRate_ = 44100;
    int channels_ = 2;
    CallStatus status_;
    int timerIntervalMs_ = 50;
    int volume_ = 65535;
    bool equalizerEnabled_ = false;
    std::array<float, EqualizerBands::Count> equalizerGains_{};

    bool playing_ = false;
    std::unique_ptr<OutputStream> stream_;
    std::deque<QueuedBlock> queue_;
    // Stream positions at which blocks taken whole end, not yet heard.
    std::deque<int64_t> pendingEnds_;
    int64_t taken_ = 0;  // frames handed to the stream since it started

    // Events in flight. A Stop or Reset starts a new generation; deliveries
    // of an older one are dropped.
    quint64 generation_ = 0;
    bool requestOutstanding_ = false;
    int blockEndsInFlight_ = 0;
    bool endCheckInFlight_ = false;
    bool lastRequestDry_ = false;  // answered without a block, none since
    bool ended_ = false;
    uint64_t blocksLoaded_ = 0;

    int32_t frozenPlayed_ = 0;  // the count kept while stopped
    qint64 sinceTimerUs_ = 0;
    int64_t timerFrom_ = 0;
};
