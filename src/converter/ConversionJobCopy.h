#pragma once
// The copy of one output, block after block from the reader to the writer,
// on a thread of its own. The window thread paints, handles the user and
// sets up the next output; none of that waits in line with the encoder, and
// the encoder never waits for a paint.
//
// The copy reports through a callback on its own thread (the job posts it
// to the window thread): after the first block, then at most every
// ReportInterval, and once at the end. After the first block's report the
// copy waits until acknowledge(): the window has shown the copy under way,
// and a Stop clicked on that report acts before the second block.
//
// Between read() and stop() the reader is the copy's; between write() and
// the end of the copy the writer's blocks are written here, and the caller
// leaves the open output alone (format setters stay allowed: they change
// only the next file).

#include "converter/ConversionJobReadAhead.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class AudioFile2;

class ConversionJobCopy {
public:
    enum class End {
        Running,      // not ended (or no copy yet)
        InputEnded,   // the input was read to its end (or its read failed)
        Skipped,      // skip(): ended after the block in hand
        WriteFailed,  // the writer refused a block; error() says why
        Stopped,      // stop() while it ran
    };

    struct State {
        End end = End::Running;
        int blocks = 0;           // blocks written
        int64_t doneFrames = 0;   // frames written, at most the input's length
        int32_t length = 0;       // the reader's Length() after the last block
        bool awaitingAcknowledge = false;
        QString error;
    };

    // Ten reports a second move the bar smoothly enough; each one wakes the
    // window thread for its paints, which on a machine of two cores often
    // run on the encoder's core.
    static constexpr std::chrono::milliseconds ReportInterval{100};

    // report is called on the copy's thread, never with a lock of this
    // object held. ringSize: the input's blocks read ahead
    // (ConversionJobReadAhead).
    explicit ConversionJobCopy(std::function<void()> report, int ringSize = ConversionJobReadAhead::RingSize);
    ~ConversionJobCopy();
    ConversionJobCopy(const ConversionJobCopy&) = delete;
    ConversionJobCopy& operator=(const ConversionJobCopy&) = delete;

    // Starts reading reader in blocks of frames frames, ahead of the copy.
    void read(AudioFile2& reader, int frames);
    // Starts the copy into writer, whose output is open. A copy that no
    // window shows yet (one made ahead) does not wait after its first block.
    enum class FirstBlock { AwaitsAcknowledge, GoesOn };
    void write(AudioFile2& writer, FirstBlock first = FirstBlock::AwaitsAcknowledge);

    // No block starts while paused.
    void pause();
    void resume();
    // Ends the copy after the block in hand, though never before its first.
    void skip();
    // Lets the copy go on after its first block's report.
    void acknowledge();
    // Ends the copy after the block in hand (if one runs) and the reading
    // ahead; the reader and the writer are the caller's again.
    void stop();

    State state() const;

private:
    void run();
    void copy(std::unique_lock<std::mutex>& lock);

    std::function<void()> report_;
    ConversionJobReadAhead readAhead_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread worker_;
    AudioFile2* writer_ = nullptr;  // set while a copy is asked for or runs
    bool paused_ = false;
    bool skip_ = false;
    bool stopping_ = false;
    bool quit_ = false;
    bool awaitFirst_ = true;
    State state_;
};
