/*
 * Plays queued sample blocks on an output stream. The stream pulls frames from the queue through
 * pull, the processor applies volume and equalizer, and the history keeps what was played for
 * levels and GetCurrentSamples. Stream progress becomes BlockEnd and Timer events posted to the
 * owner. Each posted event carries the generation it was made in, and dropPendingEvents bumps the
 * generation so that older events do nothing. Requests for more blocks keep at least two unplayed.
 * EndPlay follows only after a request went unanswered and every block has been heard.
 */
#include "platform/devices/AudioPlayer2.h"

#include "platform/devices/AudioDeviceList.h"
#include "platform/devices/OutputProcessor.h"
#include "platform/devices/OutputStream.h"
#include "platform/devices/SampleHistory.h"
#include "platform/devices/SampleMath.h"
#include "platform/jobs/PostToOwner.h"

#include <algorithm>
#include <utility>

namespace {
// Enough for the largest display frame plus what any device holds ahead.
constexpr int64_t HistoryFrames = 16384 + 65536;
}

class AudioPlayer2::Impl {
public:
    OutputProcessor processor;
    SampleHistory history;
};

AudioPlayer2::AudioPlayer2(QObject* parent)
    : QObject(parent)
    , d_(std::make_unique<Impl>())
{
    d_->history.reset(channels_, HistoryFrames);
    d_->processor.setVolume(volume_);
}

AudioPlayer2::~AudioPlayer2()
{
    ++generation_;
    closeStream();
}

int AudioPlayer2::DeviceCount() const
{
    return static_cast<int>(ListOutputDevices().size());
}

void AudioPlayer2::SetDevice(int index)
{
    // Choosing the same index does nothing. Any other index stops playback and closes the stream,
    // so the next Play opens the new device.
    if (index == device_)
        return;
    const bool wasPlaying = playing_;
    if (wasPlaying)
        Stop();
    device_ = index;
    closeStream();
}

bool AudioPlayer2::DeviceValid() const
{
    return device_ >= 0 && device_ < DeviceCount();
}

void AudioPlayer2::SetFormat(int sampleRate, int channels)
{
    // A format that TakePcmFormat refuses keeps the current rate and channel count.
    if (!TakePcmFormat(sampleRate, channels, status_))
        return;
    sampleRate_ = sampleRate;
    channels_ = channels;
}

void AudioPlayer2::Play()
{
    if (playing_) {
        // A restart: the count begins again at what is heard now.
        dropPendingEvents();
        d_->history.reset(channels_, HistoryFrames);
        closeStream();
    }
    if (!DeviceValid()) {
        status_.set(-1, QStringLiteral("No output device"));
        return;
    }
    // Set before the stream starts, since pull hands out nothing while playing_ is false.
    playing_ = true;
    if (!openStream()) {
        playing_ = false;
        return;
    }
    status_.clear();
    requestIfShort();
    checkEnd();
}

void AudioPlayer2::Stop()
{
    // Freezing the heard count lets PlayedSamples keep reporting it once the stream is gone.
    frozenPlayed_ = PlayedSamples();
    playing_ = false;
    dropPendingEvents();
    clearQueue();
    closeStream();
}

bool AudioPlayer2::LoadArray(AudioBlock block)
{
    // Only whole frames are kept: with 2 channels, 1001 samples become 1000, and a block smaller
    // than one frame is refused.
    const size_t whole = block.samples.size() / channels_ * channels_;
    if (whole == 0)
        return false;
    QueuedBlock queued;
    block.samples.resize(whole);
    queued.samples = std::move(block.samples);
    queue_.push_back(std::move(queued));
    ++blocksLoaded_;
    // A new block cancels an earlier dry answer and the ended state, so playback can go on.
    lastRequestDry_ = false;
    ended_ = false;
    if (playing_ && stream_)
        stream_->refill();
    return true;
}

void AudioPlayer2::Reset()
{
    dropPendingEvents();
    clearQueue();
    // The count restarts at zero; while playing, a fresh stream restarts the stream-side counts
    // too.
    frozenPlayed_ = 0;
    if (playing_) {
        closeStream();
        if (!openStream())
            playing_ = false;
    }
}

int32_t AudioPlayer2::PlayedSamples() const
{
    if (!playing_)
        return frozenPlayed_;
    return static_cast<int32_t>(heardFrames());
}

bool AudioPlayer2::WaitingForDevice() const
{
    return playing_ && stream_ && stream_->waitingForDevice();
}

int32_t AudioPlayer2::MillisecondsToSamples(int32_t milliseconds) const
{
    return MillisecondsToFrames(milliseconds, sampleRate_);
}

int32_t AudioPlayer2::SamplesToMilliseconds(int32_t samples) const
{
    return FramesToMilliseconds(samples, sampleRate_);
}

AudioBlock AudioPlayer2::GetCurrentSamples(int count) const
{
    // While playing, the samples end at what has been heard; otherwise they end at the end of the
    // history.
    const int64_t until = playing_ ? heardFrames() : d_->history.end();
    AudioBlock block = d_->history.framesBefore(until, std::clamp(count, 0, 16384 * 4), sampleRate_);
    return block;
}

void AudioPlayer2::SetTimerInterval(int milliseconds)
{
    timerIntervalMs_ = std::clamp(milliseconds, 1, 10000);
    if (stream_)
        stream_->setEventInterval(timerIntervalMs_);
}

void AudioPlayer2::SetVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 65535);
    d_->processor.setVolume(volume_);
}

void AudioPlayer2::SetEqualizerEnabled(bool enabled)
{
    equalizerEnabled_ = enabled;
    d_->processor.setEqualizerEnabled(enabled);
}

void AudioPlayer2::SetEqualizer(std::span<const float> bands)
{
    // Only as many gains are kept as both the stored array and bands hold, while the processor
    // receives the whole span.
    for (size_t i = 0; i < equalizerGains_.size() && i < bands.size(); ++i)
        equalizerGains_[i] = bands[i];
    d_->processor.setBandGains(bands);
}

bool AudioPlayer2::openStream()
{
    const std::vector<AudioDeviceEntry> devices = ListOutputDevices();
    if (device_ < 0 || device_ >= static_cast<int>(devices.size())) {
        status_.set(-1, QStringLiteral("No output device"));
        return false;
    }
    // Each open makes a new stream and zeroes taken_, the block ends, the timer state and the
    // history, so every frame count is measured from this stream's start.
    stream_ = OutputStream::Create(devices[device_]);
    taken_ = 0;
    pendingEnds_.clear();
    sinceTimerUs_ = 0;
    timerFrom_ = 0;
    d_->history.reset(channels_, HistoryFrames);
    d_->processor.setFormat(sampleRate_, channels_);
    connect(stream_.get(), &OutputStream::progressed, this, &AudioPlayer2::onProgress);
    stream_->setEventInterval(timerIntervalMs_);
    if (!stream_->start(sampleRate_, channels_, [this](int16_t* dst, int64_t n) { return pull(dst, n); })) {
        status_.set(-3, stream_->errorText());
        stream_.reset();
        return false;
    }
    return true;
}

void AudioPlayer2::closeStream()
{
    if (stream_) {
        // Disconnecting first keeps progress signals from arriving while the stream stops.
        stream_->disconnect(this);
        stream_->stop();
        stream_.reset();
    }
    pendingEnds_.clear();
    taken_ = 0;
}

void AudioPlayer2::dropPendingEvents()
{
    // Every event already posted now fails its generation check, so the in-flight counters and
    // flags are cleared to match.
    ++generation_;
    requestOutstanding_ = false;
    blockEndsInFlight_ = 0;
    endCheckInFlight_ = false;
    lastRequestDry_ = false;
    ended_ = false;
}

void AudioPlayer2::clearQueue()
{
    queue_.clear();
    pendingEnds_.clear();
}

int64_t AudioPlayer2::pull(int16_t* dst, int64_t maxFrames)
{
    if (!playing_)
        return 0;
    int64_t filled = 0;
    while (filled < maxFrames && !queue_.empty()) {
        QueuedBlock& front = queue_.front();
        const int64_t frames = static_cast<int64_t>(front.samples.size()) / channels_;
        const int64_t n = std::min(maxFrames - filled, frames - front.taken);
        std::copy_n(front.samples.begin() + front.taken * channels_, n * channels_, dst + filled * channels_);
        front.taken += n;
        filled += n;
        if (front.taken >= frames) {
            // Records the stream frame at which this block ends. If taken_ is 1000 and the block
            // finishes 300 frames into this pull, the end is 1300, and BlockEnd is posted once
            // 1300 frames are heard.
            pendingEnds_.push_back(taken_ + filled);
            queue_.pop_front();
        }
    }
    if (filled > 0) {
        // Volume and equalizer apply after the copy, so the history holds the processed samples.
        d_->processor.process(dst, filled);
        d_->history.append(dst, filled);
        taken_ += filled;
    }
    return filled;
}

int64_t AudioPlayer2::heardFrames() const
{
    // The smaller of the device's count and the frames pulled, so a device report can never count
    // more than it was given.
    return stream_ ? std::min(stream_->playedFrames(), taken_) : 0;
}

void AudioPlayer2::onProgress(qint64 elapsedMicroseconds)
{
    if (!playing_)
        return;
    const int64_t heard = heardFrames();
    while (!pendingEnds_.empty() && heard >= pendingEnds_.front()) {
        pendingEnds_.pop_front();
        post(Event::BlockEnd);
    }
    sinceTimerUs_ += elapsedMicroseconds;
    const qint64 intervalUs = static_cast<qint64>(timerIntervalMs_) * 1000;
    if (sinceTimerUs_ >= intervalUs) {
        // A late tick is not made up for with a burst of Timer events.
        sinceTimerUs_ = std::min(sinceTimerUs_ - intervalUs, intervalUs);
        const auto [left, right] = d_->history.peaks(timerFrom_, heard);
        timerFrom_ = heard;
        const int32_t current = static_cast<int32_t>(heard);
        const int32_t levelLeft = PeakToLevel(left);
        const int32_t levelRight = PeakToLevel(right);
        const quint64 generation = generation_;
        PostToOwner(this, [this, generation, current, levelLeft, levelRight] {
            if (generation == generation_ && playing_)
                emit Timer(current, levelLeft, levelRight);
        });
    }
    checkEnd();
}

int AudioPlayer2::unplayedBlocks() const
{
    // Counts queued blocks plus blocks pulled but not yet heard to their end.
    return static_cast<int>(queue_.size() + pendingEnds_.size());
}

void AudioPlayer2::post(Event event)
{
    // The in-flight flags are set before posting, so no second request or end check is posted
    // while one is pending.
    switch (event) {
    case Event::Request:
        requestOutstanding_ = true;
        break;
    case Event::BlockEnd:
        ++blockEndsInFlight_;
        break;
    case Event::EndCheck:
        endCheckInFlight_ = true;
        break;
    }
    const quint64 generation = generation_;
    PostToOwner(this, [this, event, generation] { deliver(event, generation); });
}

void AudioPlayer2::deliver(Event event, quint64 generation)
{
    if (generation != generation_ || !playing_)
        return;
    switch (event) {
    case Event::Request: {
        const uint64_t loadedBefore = blocksLoaded_;
        emit RequestOnLoadArray();
        if (generation != generation_)
            return;  // the handler stopped or reset the player
        requestOutstanding_ = false;
        // No block arrived during the handler, so the request counts as dry.
        if (blocksLoaded_ == loadedBefore) {
            // The end is decided on a later tick of the device, so that an
            // owner may still answer a moment after the request.
            lastRequestDry_ = true;
            return;
        }
        requestIfShort();
        break;
    }
    case Event::BlockEnd:
        emit EndArrayPlay();
        if (generation != generation_)
            return;
        --blockEndsInFlight_;
        requestIfShort();
        break;
    case Event::EndCheck:
        endCheckInFlight_ = false;
        // EndPlay is emitted once, and only when nothing is queued, unheard, requested or pending
        // after a dry request.
        if (unplayedBlocks() == 0 && lastRequestDry_ && !requestOutstanding_ && blockEndsInFlight_ == 0 && !ended_) {
            ended_ = true;
            emit EndPlay();
            return;
        }
        break;
    }
    checkEnd();
}

void AudioPlayer2::requestIfShort()
{
    // With fewer than two unplayed blocks and no request pending, one Request is posted.
    if (playing_ && !requestOutstanding_ && unplayedBlocks() < 2)
        post(Event::Request);
}

void AudioPlayer2::checkEnd()
{
    // An end is considered only when nothing is queued, pending or already in flight.
    if (!playing_ || ended_ || unplayedBlocks() > 0 || requestOutstanding_ || blockEndsInFlight_ > 0
        || endCheckInFlight_)
        return;
    // Nothing is left to play: ask once more before giving up.
    if (!lastRequestDry_)
        post(Event::Request);
    else
        post(Event::EndCheck);
}

