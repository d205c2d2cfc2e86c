#pragma once
// The input side of the batch's copy: reads ahead of the encoder on a thread
// of its own, so that the copy waits for the encoder alone and decoding the
// input (an MP3, say) costs no wall time beside a fast encoder.
//
// A ring of blocks is kept filled ahead of the consumer. Waking a sleeping
// thread costs tens of microseconds on a virtual machine, about what a fast
// encoder spends on a few hundred frames, so neither side is woken per
// block: the reader sleeps when the ring is full and is woken only when half
// of it is free again, and the consumer is woken only when it waits for an
// empty ring. The blocks keep their storage, so no block is allocated per
// turn.
//
// The reader is touched by the worker only while a read is in flight, and
// between start() and stop() only by the worker: the caller asks everything
// it needs of the input through this object, and closes the reader only after
// stop().

#include "platform/audio/AudioBlock.h"

#include <array>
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
    // waiting for its read to finish. The block stays valid until the next
    // call of next() or stop().
    const AudioBlock& next();
    // The reader's Length() as it stood after reading the block that next()
    // returned last.
    int32_t length() const { return lengths_[size_t(handedOut_)]; }
    // Waits for a read in flight and drops what was read ahead; the reader
    // is the caller's again, positioned after the blocks read so far.
    void stop();

    // Blocks in the ring: the one handed out and those read ahead of it.
    // The reader wakes once for every eight blocks taken (on two cores most
    // of its wake-ups took the encoder's core, with a ring of eight twice as
    // often); at CD quality the ring holds 2.8 MB.
    static constexpr int RingSize = 16;

private:
    void run();
    int freeSlots() const;

    std::mutex mutex_;
    std::condition_variable readerWake_;
    std::condition_variable consumerWake_;
    std::thread worker_;
    AudioFile2* reader_ = nullptr;
    int frames_ = 0;
    bool reading_ = false;          // the worker holds the reader for a read
    bool readerSleeping_ = false;   // the worker waits for room in the ring
    bool consumerWaiting_ = false;  // next() waits for a block
    bool ended_ = false;            // the empty block that ends the input is in the ring
    bool quit_ = false;
    std::array<AudioBlock, RingSize> blocks_;
    const AudioBlock none_;
    std::array<int32_t, RingSize> lengths_{};
    int head_ = 0;        // the next block to hand out
    int filled_ = 0;      // blocks read and not yet handed out
    int handedOut_ = 0;   // the block next() returned last
    bool holding_ = false;  // the consumer still holds handedOut_
};
