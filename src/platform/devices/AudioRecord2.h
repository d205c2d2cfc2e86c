#pragma once
// The recorder: captures 16-bit PCM from an input device in blocks of
// BlockSize frames, and offers the mixer lines of that input.
//
// - EndArrayRecord(nBlock): block nBlock (counted from 0 since Record) is
//   complete; GetArray gives it while the event is handled.
// - Stop takes what the device still holds and posts it, the last block
//   partial, before it returns; a single pass of the event loop after Stop
//   delivers every block. No Timer comes after Stop.
// - Timer(CurrentSamples, LevelLeft, LevelRight) every 50 ms while recording:
//   the frames captured since Record and the peaks of the last 50 ms, as
//   dBFS + 100 clipped to 0..100.
// - InputLost: the input (its device or the sound server) went away. The
//   recorder has stopped itself as Stop does, every block captured before
//   arrives ahead of this event, Status is negative and ErrorText says what
//   happened. Once a recording, and not after a Record that follows.
// Events come through the event loop, never from inside a call of this class,
// and none reach the owner after destruction.
//
// Mixer lines: Line selects the line that the other Line* members act on.
// The null device has a VirtualMixer (see VirtualMixer.h); the default input
// of a desktop with ALSA has the capture elements of ALSA's default mixer;
// any other input has one line, "Capture", the source's own volume.

#include "platform/CallStatus.h"
#include "platform/audio/AudioBlock.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

class InputStream;
class MixerLines;
class SampleHistory;

class AudioRecord2 : public QObject {
    Q_OBJECT
public:
    static constexpr int TimerIntervalMs = 50;

    explicit AudioRecord2(QObject* parent = nullptr);
    ~AudioRecord2() override;

    int DeviceCount() const;
    int Device() const { return device_; }
    void SetDevice(int index);
    bool DeviceValid() const;
    QString DeviceName() const;

    // 8,000 .. 384,000 Hz, 1 or 2 channels; outside that the old format stays
    // and Status is negative.
    void SetFormat(int sampleRate, int channels);
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int32_t BlockSize() const { return blockSize_; }
    void SetBlockSize(int32_t frames);  // at least 1
    int32_t MillisecondsToSamples(int32_t milliseconds) const;

    void Record();
    void Stop();
    int Status() const { return status_.code(); }
    QString ErrorText() const { return status_.text(); }

    AudioBlock GetArray() const { return lastBlock_; }
    // The last count frames captured, zero-padded before the start.
    AudioBlock GetCurrentSamples(int count) const;

    // Mixer lines of the current device; LastLineIndex is -1 when there are none.
    int LastLineIndex() const;
    int Line() const { return line_; }
    void SetLine(int line);
    QString LineName() const;
    bool LineHasVolume() const;
    int32_t LineVolume() const;
    void SetLineVolume(int32_t volume);
    bool LineHasBalance() const;
    int LineBalance() const;
    void SetLineBalance(int balance);
    bool LineHasSelect() const;
    bool LineSelected() const;
    void SetLineSelected(bool selected);
    int LastAdvancedIndex() const;
    QString AdvancedName(int k) const;
    // A bool or an int.
    QVariant AdvancedValue(int k) const;
    void SetAdvancedValue(int k, const QVariant& value);

signals:
    void EndArrayRecord(int32_t nBlock);
    void Timer(int32_t CurrentSamples, int32_t LevelLeft, int32_t LevelRight);
    void InputLost();

private:
    MixerLines* mixer() const;
    void onProgress(qint64 elapsedMicroseconds);
    // The input of recording generation went away.
    void onInputLost(quint64 generation);
    void takeFromDevice();
    void postBlock(std::vector<int16_t> samples);

    int device_ = 0;
    int sampleRate_ = 44100;
    int channels_ = 2;
    int32_t blockSize_ = 22050;
    CallStatus status_;
    int line_ = 0;

    bool recording_ = false;
    quint64 generation_ = 0;
    std::unique_ptr<InputStream> stream_;
    mutable std::unique_ptr<MixerLines> mixer_;
    mutable int mixerDevice_ = -1;
    double sourceGain_ = 1.0;
    std::unique_ptr<SampleHistory> history_;
    std::vector<int16_t> capturedScratch_;
    std::vector<int16_t> filling_;  // the block being filled
    int32_t blocksPosted_ = 0;
    AudioBlock lastBlock_;
    qint64 sinceTimerUs_ = 0;
    int64_t timerFrom_ = 0;
};
