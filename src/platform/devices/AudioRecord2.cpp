/*
 * Captures interleaved 16-bit PCM from an InputStream, cuts it into blocks of BlockSize frames
 * that are posted to the owner by index, and keeps every frame in a SampleHistory for the levels
 * and GetCurrentSamples. Each progress tick of the stream drains the device in takeFromDevice and,
 * every 50 ms of stream time, posts a Timer. Posted events carry the generation they were made in
 * and are dropped once Record or the destructor has moved it on. Mixer lines come from a
 * MixerLines built lazily for the current device and cached until the device changes.
 */
#include "platform/devices/AudioRecord2.h"

#include "platform/devices/AlsaModule.h"
#include "platform/devices/AudioDeviceList.h"
#include "platform/devices/InputStream.h"
#include "platform/devices/SampleHistory.h"
#include "platform/devices/SampleMath.h"
#include "platform/devices/SourceVolumeMixer.h"
#include "platform/devices/VirtualMixer.h"
#include "platform/jobs/PostToOwner.h"

#include <algorithm>

namespace {
constexpr int64_t HistoryFrames = 16384 * 2;
}

AudioRecord2::AudioRecord2(QObject* parent)
    : QObject(parent)
    , history_(std::make_unique<SampleHistory>())
{
    history_->reset(channels_, HistoryFrames);
}

AudioRecord2::~AudioRecord2()
{
    // Events already posted now compare against a different generation, so none of them emits.
    ++generation_;
    if (stream_)
        stream_->stop();
}

int AudioRecord2::DeviceCount() const
{
    return static_cast<int>(ListInputDevices().size());
}

void AudioRecord2::SetDevice(int index)
{
    if (index == device_)
        return;
    if (recording_)
        Stop();
    device_ = index;
    // Line indices belonged to the old device's mixer; mixer() rebuilds it on its next call
    // because mixerDevice_ no longer matches device_.
    line_ = 0;
}

bool AudioRecord2::DeviceValid() const
{
    return device_ >= 0 && device_ < DeviceCount();
}

QString AudioRecord2::DeviceName() const
{
    const std::vector<AudioDeviceEntry> devices = ListInputDevices();
    return device_ >= 0 && device_ < static_cast<int>(devices.size()) ? devices[device_].name : QString();
}

void AudioRecord2::SetFormat(int sampleRate, int channels)
{
    if (!TakePcmFormat(sampleRate, channels, status_))
        return;
    sampleRate_ = sampleRate;
    channels_ = channels;
}

void AudioRecord2::SetBlockSize(int32_t frames)
{
    // A frame count of 0 or below becomes 1, so each block holds at least one frame and
    // takeFromDevice's loop always moves forward.
    blockSize_ = std::max<int32_t>(1, frames);
}

int32_t AudioRecord2::MillisecondsToSamples(int32_t milliseconds) const
{
    return MillisecondsToFrames(milliseconds, sampleRate_);
}

void AudioRecord2::Record()
{
    if (recording_)
        Stop();
    const std::vector<AudioDeviceEntry> devices = ListInputDevices();
    if (device_ < 0 || device_ >= static_cast<int>(devices.size())) {
        status_.set(-1, QStringLiteral("No input device"));
        return;
    }
    mixer();  // a source-volume line must know the stream's gain before it opens
    stream_ = InputStream::Create(devices[device_]);
    // Carries a gain set earlier through a source-volume line over to the new stream.
    stream_->setGain(sourceGain_);
    if (!stream_->start(sampleRate_, channels_)) {
        status_.set(-3, stream_->errorText());
        stream_.reset();
        return;
    }
    connect(stream_.get(), &InputStream::progressed, this, &AudioRecord2::onProgress);
    // Bumped before the lost connection captures it, so that lambda checks against this
    // recording's generation; anything still pending from an earlier recording is dropped.
    ++generation_;
    // Handled from the event loop: the stream is not let go inside its own signal.
    connect(
        stream_.get(), &InputStream::lost, this, [this, generation = generation_] { onInputLost(generation); },
        Qt::QueuedConnection);
    recording_ = true;
    status_.clear();
    // History and block state start over with the channel count now in effect, so block 0 and
    // CurrentSamples both count from this Record.
    history_->reset(channels_, HistoryFrames);
    filling_.clear();
    blocksPosted_ = 0;
    sinceTimerUs_ = 0;
    timerFrom_ = 0;
}

void AudioRecord2::Stop()
{
    if (!recording_)
        return;
    // Drains what the device still holds, so no captured frame is lost.
    takeFromDevice();
    if (!filling_.empty())
        postBlock(std::move(filling_));
    filling_.clear();
    recording_ = false;
    // No progressed or lost signal of this stream reaches the recorder after this; generation_
    // stays as it is, so the blocks just posted are still delivered.
    stream_->disconnect(this);
    stream_->stop();
    stream_.reset();
}

void AudioRecord2::onInputLost(quint64 generation)
{
    // The input of a recording stopped since is no news.
    if (!recording_ || generation != generation_)
        return;
    // Read before Stop, which destroys the stream.
    const QString why = stream_->errorText();
    Stop();
    status_.set(-4, why);
    // Posted after the blocks that Stop posted, so the owner gets every block first; a Record in
    // between changes the generation and drops this event.
    PostToOwner(this, [this, generation] {
        if (generation == generation_)
            emit InputLost();
    });
}

AudioBlock AudioRecord2::GetCurrentSamples(int count) const
{
    // count is clamped to 0..32768; asking for 50000 gives the last 32768 frames.
    return history_->framesBefore(history_->end(), std::clamp(count, 0, static_cast<int>(HistoryFrames)), sampleRate_);
}

void AudioRecord2::onProgress(qint64 elapsedMicroseconds)
{
    if (!recording_)
        return;
    takeFromDevice();
    sinceTimerUs_ += elapsedMicroseconds;
    constexpr qint64 intervalUs = TimerIntervalMs * 1000;
    if (sinceTimerUs_ < intervalUs)
        return;
    // The remainder carries over but is capped at one interval, so a stall brings at most one
    // extra Timer: 180 ms accumulated leaves min(130, 50) = 50 ms, which fires on the next tick.
    sinceTimerUs_ = std::min(sinceTimerUs_ - intervalUs, intervalUs);
    const int64_t now = history_->end();
    const auto [left, right] = history_->peaks(timerFrom_, now);
    timerFrom_ = now;
    const quint64 generation = generation_;
    const auto current = static_cast<int32_t>(now);
    const int32_t levelLeft = PeakToLevel(left);
    const int32_t levelRight = PeakToLevel(right);
    PostToOwner(this, [this, generation, current, levelLeft, levelRight] {
        // recording_ is checked on arrival too, so a Timer posted just before Stop is dropped.
        if (generation == generation_ && recording_)
            emit Timer(current, levelLeft, levelRight);
    });
}

void AudioRecord2::takeFromDevice()
{
    capturedScratch_.clear();
    stream_->takeCaptured(capturedScratch_);
    const int64_t frames = static_cast<int64_t>(capturedScratch_.size()) / channels_;
    history_->append(capturedScratch_.data(), frames);
    const size_t blockValues = static_cast<size_t>(blockSize_) * channels_;
    size_t used = 0;
    while (used < capturedScratch_.size()) {
        // Stereo with BlockSize 22050 gives blockValues 44100; with 40000 values held and 10000
        // captured, 4100 complete the block and the other 5900 start the next.
        const size_t n = std::min(blockValues - filling_.size(), capturedScratch_.size() - used);
        filling_.insert(filling_.end(), capturedScratch_.begin() + static_cast<std::ptrdiff_t>(used),
                        capturedScratch_.begin() + static_cast<std::ptrdiff_t>(used + n));
        used += n;
        if (filling_.size() == blockValues) {
            postBlock(std::move(filling_));
            filling_.clear();
        }
    }
}

void AudioRecord2::postBlock(std::vector<int16_t> samples)
{
    // Held by shared pointer, so copies of the posted lambda share the samples instead of copying
    // them.
    auto block = std::make_shared<AudioBlock>();
    block->samples = std::move(samples);
    block->sampleRate = sampleRate_;
    block->channels = channels_;
    const int32_t index = blocksPosted_++;
    const quint64 generation = generation_;
    // Blocks posted by Stop still arrive; only a new recording drops them.
    PostToOwner(this, [this, generation, index, block] {
        if (generation != generation_)
            return;
        // Stored before the signal, so GetArray returns this block while EndArrayRecord is
        // handled.
        lastBlock_ = *block;
        emit EndArrayRecord(index);
    });
}

MixerLines* AudioRecord2::mixer() const
{
    if (mixerDevice_ == device_ && mixer_)
        return mixer_.get();
    mixer_.reset();
    mixerDevice_ = device_;
    const std::vector<AudioDeviceEntry> devices = ListInputDevices();
    if (device_ < 0 || device_ >= static_cast<int>(devices.size()))
        return nullptr;
    // The null device gets a VirtualMixer; device 0 tries ALSA's default capture mixer; any other
    // device, or a device 0 whose ALSA mixer did not open, gets the single source-volume line.
    if (devices[device_].isNull) {
        mixer_ = std::make_unique<VirtualMixer>();
    } else {
        if (device_ == 0) {
            // Without the ALSA module the sound server's volume stands in.
            if (const AlsaModuleEntries* alsa = AlsaModule())
                mixer_ = alsa->openCaptureMixer("default");
        }
        if (!mixer_) {
            auto* self = const_cast<AudioRecord2*>(this);
            mixer_ = std::make_unique<SourceVolumeMixer>([self](double gain) {
                // Kept even without a stream, so Record applies it to the next one.
                self->sourceGain_ = gain;
                if (self->stream_)
                    self->stream_->setGain(gain);
            });
        }
    }
    return mixer_.get();
}

int AudioRecord2::LastLineIndex() const
{
    MixerLines* m = mixer();
    return m ? m->lineCount() - 1 : -1;
}

void AudioRecord2::SetLine(int line)
{
    // No range check; line_ goes as is to every Line* call on the mixer.
    line_ = line;
}

QString AudioRecord2::LineName() const
{
    MixerLines* m = mixer();
    return m ? m->name(line_) : QString();
}

bool AudioRecord2::LineHasVolume() const
{
    MixerLines* m = mixer();
    return m && m->hasVolume(line_);
}

int32_t AudioRecord2::LineVolume() const
{
    MixerLines* m = mixer();
    return m ? m->volume(line_) : 0;
}

void AudioRecord2::SetLineVolume(int32_t volume)
{
    if (MixerLines* m = mixer())
        m->setVolume(line_, volume);
}

bool AudioRecord2::LineHasBalance() const
{
    MixerLines* m = mixer();
    return m && m->hasBalance(line_);
}

int AudioRecord2::LineBalance() const
{
    MixerLines* m = mixer();
    return m ? m->balance(line_) : 50;
}

void AudioRecord2::SetLineBalance(int balance)
{
    if (MixerLines* m = mixer())
        m->setBalance(line_, balance);
}

bool AudioRecord2::LineHasSelect() const
{
    MixerLines* m = mixer();
    return m && m->hasSelect(line_);
}

bool AudioRecord2::LineSelected() const
{
    MixerLines* m = mixer();
    return m && m->selected(line_);
}

void AudioRecord2::SetLineSelected(bool selected)
{
    if (MixerLines* m = mixer())
        m->setSelected(line_, selected);
}

int AudioRecord2::LastAdvancedIndex() const
{
    MixerLines* m = mixer();
    return m ? m->advancedCount(line_) - 1 : -1;
}

QString AudioRecord2::AdvancedName(int k) const
{
    MixerLines* m = mixer();
    return m ? m->advancedName(line_, k) : QString();
}

QVariant AudioRecord2::AdvancedValue(int k) const
{
    MixerLines* m = mixer();
    return m ? m->advancedValue(line_, k) : QVariant();
}

void AudioRecord2::SetAdvancedValue(int k, const QVariant& value)
{
    if (MixerLines* m = mixer())
        m->setAdvancedValue(line_, k, value);
}

