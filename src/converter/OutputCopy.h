#pragma once
// The copy of one output, block after block from the reader to the writer,
// on a worker thread. The window thread paints, handles the user and sets
// up the next output; none of that waits in line with the encoder, and the
// encoder never waits for a paint.
//
// start() is the whole way into a copy, for the batch's own outputs and for
// those it makes early alike: the input opened (unless it is open already),
// its blocks decoded ahead (ConversionInputPrefetch), the output created,
// the copy started. read() and write() are its two halves.
//
// The copy and its read-ahead run on the pool of threads it is given
// (WorkerPool.h), else on two threads of its own. A copy that a window shows reports through its
// callback on the copy's thread (the job posts it to the window thread):
// after the first block, then at most every ReportInterval, and once at the
// end. After the first block's report it waits until acknowledge(): the
// window has shown the copy under way, and a Stop clicked on that report
// acts before the second block. A copy that no window shows (an output made
// early) reports its end alone, until show().
//
// Between read() and stop() the reader is the copy's; between write() and
// the end of the copy the writer's blocks are written here, and the caller
// leaves the open output alone (format setters stay allowed: they change
// only the next file).

#include "converter/ConversionInputPrefetch.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class AudioFile2;
class WorkerPool;

class OutputCopy {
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
    // object held. ringSize: the input's blocks decoded ahead
    // (ConversionInputPrefetch). threads: where the copy and its read-ahead
    // run; null, threads of the copy's own.
    explicit OutputCopy(std::function<void()> report, int ringSize = ConversionInputPrefetch::RingSize,
                        WorkerPool* threads = nullptr);
    ~OutputCopy();
    OutputCopy(const OutputCopy&) = delete;
    OutputCopy& operator=(const OutputCopy&) = delete;

    enum class Watch { Shown, Unshown };
    enum class Started { Copying, InputFailed, CreateFailed };
    // Opens input with reader (unless inputOpen), reads it ahead, creates
    // target with writer in its current format and starts the copy. On a
    // failure nothing is copying and the failing side's ErrorText() says
    // why; the caller closes the reader after stop().
    Started start(AudioFile2& reader, const QString& input, AudioFile2& writer, const QString& target,
                  Watch watch = Watch::Shown, bool inputOpen = false);

    // Starts reading reader in blocks of frames frames, ahead of the copy.
    void read(AudioFile2& reader, int frames);
    // Starts the copy into writer, whose output is open.
    void write(AudioFile2& writer, Watch watch = Watch::Shown);

    // An unshown copy reports as a shown one from now on (its first block
    // does not wait any more).
    void show();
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
    bool reportDue(bool first, bool paceDue);

    std::function<void()> report_;
    // Without threads given: two of the copy's own, for the copy and its
    // read-ahead (they start with the first copy).
    std::unique_ptr<WorkerPool> ownThreads_;
    WorkerPool& threads_;
    ConversionInputPrefetch prefetch_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    AudioFile2* writer_ = nullptr;  // set while a copy is asked for or runs
    int runs_ = 0;                  // copies posted whose run has not returned
    bool paused_ = false;
    bool skip_ = false;
    bool stopping_ = false;
    bool shown_ = true;
    State state_;
};
