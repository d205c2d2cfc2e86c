#pragma once
// The player's state machine: opens a file, feeds the player 2000 ms blocks,
// pauses and resumes by its own sample offset into the file, seeks, and
// reports the play position. The main window calls it from its transport,
// its player events and its seek knob, and draws what it reports; between
// starts and seeks the player's requests are answered by the main window's
// PlayerFeed, with the engine as its source.
//
//   Stopped --Start ok--> Playing --Pause--> Paused --Pause/Play--> Playing
//   Playing/Paused --Stop, EndPlay, another file--> Stopped
//
// Seeks (a drop of the knob, a resume) run on the engine's own worker
// thread, which alone uses the file meanwhile: the player is stopped, the
// window goes on painting, and the result (the frame reached and the first
// blocks from there) comes back through the event loop, where the player
// takes the blocks and plays. Until then the play position stands at the
// place asked for. A seek asked while one runs replaces it (the running one
// is interrupted and its result dropped); Stop, a new Start and the engine's
// end wait for the worker first.

#include "platform/audio/AudioBlock.h"
#include "platform/jobs/SerialWorker.h"
#include "player/BlockSource.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class AudioFile2;

// What the engine needs of the output device (AudioPlayer2 offers it).
class EnginePlayer {
public:
    virtual ~EnginePlayer() = default;
    virtual void SetFormat(int sampleRate, int channels) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual int Status() const = 0;
    virtual void LoadArray(AudioBlock block) = 0;
    virtual void Reset() = 0;
    virtual int64_t PlayedSamples() const = 0;
    virtual int64_t MillisecondsToSamples(int64_t ms) const = 0;
    virtual int64_t SamplesToMilliseconds(int64_t samples) const = 0;
};

class PlaybackEngine : public BlockSource {
public:
    PlaybackEngine(EnginePlayer& player, AudioFile2& file);
    ~PlaybackEngine() override;
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    enum class StartResult { Started, OpenFailed, EmptyFile, PlayerFailed };
    enum class PauseResult { Nothing, Paused, Resumed };

    // True while path is the file that plays or is paused.
    bool IsPlayingPath(const QString& path) const;
    // Remembers the path a start takes (kept across stops).
    void NoteStartedPath(const QString& path) { lastStartedPath_ = path; }
    // Opens path and starts the player with its first block.
    StartResult Start(const QString& path);
    // The next block of the file; none at its end, nor while a seek runs
    // (its result brings the blocks).
    AudioBlock NextBlock() override;
    // Queues the next block on the player.
    void Feed();
    // Stops the player and closes the file; the offsets stay.
    void Stop();
    // Pauses while playing, resumes while paused, nothing while stopped.
    PauseResult TogglePause();
    // The drop of the seek knob at a position in milliseconds. While paused
    // only the offset moves: the resume then plays once from there.
    void SeekTo(double milliseconds);
    // True from a seek's start until its result has reached the player.
    bool SeekPending() const { return seekPending_; }

    // The play position for a Timer event of the player, in milliseconds.
    int64_t PositionMilliseconds(int64_t currentSamples) const;
    // False during the last window of the file, where the display stands still.
    bool ShowsDisplay(int64_t currentSamples, int64_t windowSamples) const;

    bool Playing() const { return playing_; }
    bool Paused() const { return paused_; }
    bool StopRequested() const { return stopRequested_; }
    int64_t StartOffset() const { return startOffset_; }
    int64_t TotalSamples() const { return totalSamples_; }
    int64_t BlockSamples() const { return blockSamples_; }
    const QString& LastStartedPath() const { return lastStartedPath_; }

private:
    struct SeekResult {
        int64_t reached = 0;
        std::vector<AudioBlock> blocks;
    };
    void startSeek(int64_t target);
    void landSeek(uint64_t generation, SeekResult& result);
    // Interrupts a running seek, drops its result and waits for the worker.
    void cancelSeek();

    EnginePlayer& player_;
    AudioFile2& file_;
    int64_t blockSamples_ = 0;
    bool playing_ = false;
    bool stopRequested_ = true;
    bool paused_ = false;
    int64_t startOffset_ = 0;
    int64_t totalSamples_ = 0;
    QString lastStartedPath_;

    bool seekPending_ = false;
    // Counts the seeks asked for (and the cancels); a seek whose number is
    // no longer the last stops and its result is dropped.
    std::atomic<uint64_t> seekGeneration_{0};
    // Where the seeks' results arrive; declared before the worker, which
    // thus ends first.
    QObject resultsContext_;
    SerialWorker seekWorker_;
};
