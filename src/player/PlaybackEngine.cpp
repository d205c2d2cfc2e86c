#include "player/PlaybackEngine.h"

#include "platform/audio/AudioFile2.h"
#include "platform/jobs/PostToOwner.h"

#include <algorithm>
#include <future>
#include <utility>

namespace {
constexpr int64_t BlockMilliseconds = 2000;
// Blocks a seek reads from its new place, as a start and a block end keep
// queued: the player plays on from them while the rest is fed as it asks.
constexpr int BlocksAfterSeek = 2;
}

PlaybackEngine::PlaybackEngine(EnginePlayer& player, AudioFile2& file) : player_(player), file_(file) {}

PlaybackEngine::~PlaybackEngine()
{
    cancelSeek();
}

bool PlaybackEngine::IsPlayingPath(const QString& path) const
{
    return playing_ && path == lastStartedPath_;
}

PlaybackEngine::StartResult PlaybackEngine::Start(const QString& path)
{
    cancelSeek();
    file_.OpenFile(path, 0, 1);
    if (file_.Status() < 0)
        return StartResult::OpenFailed;
    startOffset_ = 0;
    if (file_.Length() <= 0)
        return StartResult::EmptyFile;
    totalSamples_ = file_.Length();
    player_.SetFormat(file_.PCMSampleRate(), file_.PCMChannels());
    player_.Play();
    if (player_.Status() < 0) {
        file_.CloseFile();
        return StartResult::PlayerFailed;
    }
    stopRequested_ = false;
    playing_ = true;
    blockSamples_ = player_.MillisecondsToSamples(BlockMilliseconds);
    Feed();
    file_.PrepareSeeking();
    return StartResult::Started;
}

AudioBlock PlaybackEngine::NextBlock()
{
    if (seekPending_)
        return {};
    AudioBlock block = file_.ReadArray(static_cast<int>(blockSamples_));
    // A block of one value or none is the end of the file.
    if (block.samples.size() <= 1)
        return {};
    return block;
}

void PlaybackEngine::Feed()
{
    AudioBlock block = NextBlock();
    if (!block.empty())
        player_.LoadArray(std::move(block));
}

void PlaybackEngine::Stop()
{
    cancelSeek();
    stopRequested_ = true;
    player_.Stop();
    file_.CloseFile();
    playing_ = false;
    paused_ = false;
}

PlaybackEngine::PauseResult PlaybackEngine::TogglePause()
{
    if (stopRequested_)
        return PauseResult::Nothing;
    if (!paused_) {
        paused_ = true;
        // During a seek nothing has played from the offset yet.
        if (!seekPending_)
            startOffset_ += player_.PlayedSamples();
        player_.Stop();
        return PauseResult::Paused;
    }
    paused_ = false;
    startSeek(startOffset_);
    return PauseResult::Resumed;
}

void PlaybackEngine::SeekTo(double milliseconds)
{
    if (stopRequested_)
        return;
    const int64_t target = std::clamp<int64_t>(player_.MillisecondsToSamples(static_cast<int64_t>(milliseconds)), 0,
                                               file_.Length());
    startOffset_ = target;
    // While paused the queue stays empty: the resume seeks to the new
    // offset and feeds from there, so nothing is heard twice.
    if (paused_ && !seekPending_)
        return;
    player_.Stop();
    startSeek(target);
}

void PlaybackEngine::startSeek(int64_t target)
{
    const uint64_t generation = ++seekGeneration_;
    seekPending_ = true;
    const int blockFrames = static_cast<int>(blockSamples_);
    seekWorker_.post([this, generation, target, blockFrames] {
        const auto replaced = [this, generation] { return seekGeneration_ != generation; };
        if (replaced())
            return;  // replaced before it began
        auto result = std::make_shared<SeekResult>();
        file_.SetSeekInterrupt(replaced);
        result->reached = file_.Seek(static_cast<int32_t>(target), 3);
        file_.SetSeekInterrupt({});
        for (int i = 0; i < BlocksAfterSeek && !replaced(); ++i) {
            AudioBlock block = file_.ReadArray(blockFrames);
            // A block of one value or none is the end of the file.
            if (block.samples.size() <= 1)
                break;
            result->blocks.push_back(std::move(block));
        }
        PostToOwner(&resultsContext_, [this, generation, result] { landSeek(generation, *result); });
    });
}

void PlaybackEngine::landSeek(uint64_t generation, SeekResult& result)
{
    if (generation != seekGeneration_ || !seekPending_)
        return;
    seekPending_ = false;
    startOffset_ = result.reached;
    // Paused meanwhile: the resume seeks again from the offset.
    if (paused_ || stopRequested_)
        return;
    for (AudioBlock& block : result.blocks)
        player_.LoadArray(std::move(block));
    player_.Play();
}

void PlaybackEngine::cancelSeek()
{
    if (!seekPending_)
        return;
    ++seekGeneration_;
    seekPending_ = false;
    std::promise<void> idle;
    std::future<void> done = idle.get_future();
    seekWorker_.post([&idle] { idle.set_value(); });
    done.wait();
}

int64_t PlaybackEngine::PositionMilliseconds(int64_t currentSamples) const
{
    return player_.SamplesToMilliseconds(startOffset_ + currentSamples);
}

bool PlaybackEngine::ShowsDisplay(int64_t currentSamples, int64_t windowSamples) const
{
    return startOffset_ + currentSamples + windowSamples <= totalSamples_;
}
