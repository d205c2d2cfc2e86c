#pragma once
// The input side of the batch's copy: reads the next block on a thread of its
// own while the window thread encodes the block in hand, so that a turn of
// the copy waits for the encoder alone and decoding the input (an MP3, say)
// costs no wall time beside a fast encoder.
//
// The reader is touched by the worker only while a read is in flight, and
// between start() and stop() only by the worker: the caller asks everything
// it needs of the input through this object, and closes the reader only after
// stop(). Two blocks take turns, their storage kept, so no block is allocated
// per turn.

#include "platform/audio/AudioBlock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class AudioFile2;

class ConversionJobReadAhead {
public:
    ConversionJobReadAhead() = default;
    ~ConversionJobReadAhead();
    ConversionJobReadAhead(const ConversionJobReadAhead&) = delete;
    ConversionJobReadAhead& operator=(const ConversionJobReadAhead&) = delete;

    // Begins reading reader, open for reading, in blocks of frames frames;
    // the first block's read starts at once.
    void start(AudioFile2& reader, int frames);
    // The next block, as AudioFile2::ReadArray gives it (empty at the end),
    // waiting for its read to finish; the read of the block after it starts
    // before this returns. The block stays valid until the next call of
    // next() or stop().
    const AudioBlock& next();
    // The reader's Length() as it stood after reading the block that next()
    // returned last.
    int32_t length() const { return lengths_[handedOut_]; }
    // Waits for a read in flight; the reader is the caller's again.
    void stop();

private:
    void run();
    void waitForRead(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread worker_;
    AudioFile2* reader_ = nullptr;
    int frames_ = 0;
    bool reading_ = false;  // a read asked of the worker and not finished
    bool quit_ = false;
    AudioBlock blocks_[2];
    int32_t lengths_[2] = {0, 0};
    int filling_ = 0;    // the block the worker reads into
    int handedOut_ = 0;  // the block next() returned last
};
