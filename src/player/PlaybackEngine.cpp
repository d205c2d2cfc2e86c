#include "player/PlaybackEngine.h"

#include "platform/audio/AudioFile2.h"

#include <utility>

namespace {
constexpr int64_t BlockMilliseconds = 2000;
}

PlaybackEngine::PlaybackEngine(EnginePlayer& player, AudioFile2& file) : player_(player), file_(file) {}

bool PlaybackEngine::IsPlayingPath(const QString& path) const
{
    return playing_ && path == lastStartedPath_;
}

PlaybackEngine::StartResult PlaybackEngine::Start(const QString& path)
{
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
    return StartResult::Started;
}

void PlaybackEngine::Feed()
{
    AudioBlock block = file_.ReadArray(static_cast<int>(blockSamples_));
    // A block of one value or none is the end of the file.
    if (block.samples.size() > 1)
        player_.LoadArray(std::move(block));
}

void PlaybackEngine::Stop()
{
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
        startOffset_ += player_.PlayedSamples();
        player_.Stop();
        return PauseResult::Paused;
    }
    paused_ = false;
    player_.Play();
    file_.Seek(static_cast<int32_t>(startOffset_), 3);
    Feed();
    return PauseResult::Resumed;
}

void PlaybackEngine::SeekTo(double milliseconds)
{
    if (stopRequested_)
        return;
    player_.Reset();
    const int64_t target = player_.MillisecondsToSamples(static_cast<int64_t>(milliseconds));
    startOffset_ = file_.Seek(static_cast<int32_t>(target), 3);
    // While paused the queue must stay empty: the resume seeks to the new
    // offset and feeds from there, so nothing is heard twice.
    if (paused_)
        return;
    Feed();
    Feed();
}

int64_t PlaybackEngine::PositionMilliseconds(int64_t currentSamples) const
{
    return player_.SamplesToMilliseconds(startOffset_ + currentSamples);
}

bool PlaybackEngine::ShowsDisplay(int64_t currentSamples, int64_t windowSamples) const
{
    return startOffset_ + currentSamples + windowSamples <= totalSamples_;
}
