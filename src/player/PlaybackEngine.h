#pragma once
// The player's state machine: opens a file, feeds the player 2000 ms blocks,
// pauses and resumes by its own sample offset into the file, seeks, and
// reports the play position. The main window calls it from its transport,
// its player events and its seek knob, and draws what it reports.
//
//   Stopped --Start ok--> Playing --Pause--> Paused --Pause/Play--> Playing
//   Playing/Paused --Stop, EndPlay, another file--> Stopped

#include "platform/audio/AudioBlock.h"

#include <QString>

#include <cstdint>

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

class PlaybackEngine {
public:
    PlaybackEngine(EnginePlayer& player, AudioFile2& file);

    enum class StartResult { Started, OpenFailed, EmptyFile, PlayerFailed };
    enum class PauseResult { Nothing, Paused, Resumed };

    // True while path is the file that plays or is paused.
    bool IsPlayingPath(const QString& path) const;
    // Remembers the path a start takes (kept across stops).
    void NoteStartedPath(const QString& path) { lastStartedPath_ = path; }
    // Opens path and starts the player with its first block.
    StartResult Start(const QString& path);
    // Queues the next block; nothing at the end of the file.
    void Feed();
    // Stops the player and closes the file; the offsets stay.
    void Stop();
    // Pauses while playing, resumes while paused, nothing while stopped.
    PauseResult TogglePause();
    // The drop of the seek knob at a position in milliseconds. While paused
    // only the offset moves: the resume then plays once from there.
    void SeekTo(double milliseconds);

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
    EnginePlayer& player_;
    AudioFile2& file_;
    int64_t blockSamples_ = 0;
    bool playing_ = false;
    bool stopRequested_ = true;
    bool paused_ = false;
    int64_t startOffset_ = 0;
    int64_t totalSamples_ = 0;
    QString lastStartedPath_;
};
