#pragma once
// The input side of an output's copy: reads ahead of the encoder on the
// batch's threads (WorkerPool.h), so that the copy waits for the encoder
// alone and decoding the input (an MP3, say) costs no wall time beside a
// fast encoder.
//
// The read-ahead is a task of the pool like the copies, so the pool's bound
// counts every thread of the batch. It reads until the ring is full and
// then gives its thread back; the copy posts it again once half the ring is
// free. When the copy finds the ring empty and no read in flight (every
// thread of the pool busy, the read-ahead still waiting for its turn), it
// reads the block itself: a copy never waits for a task behind it, so a
// pool of one thread makes its outputs too, only without reading ahead.
//
// The slots keep their storage from one copy to the next, so no block is
// allocated per turn, and neither side is woken per block.
//
// The reader is touched only between start() and stop(): the caller asks
// everything it needs of the input through this object, and closes the
// reader only after stop().

#include "platform/audio/AudioBlock.h"

#include <cstdint>
#include <memory>

class AudioFile2;
class WorkerPool;

class ConversionInputPrefetch {
public:
    // Blocks in the ring: the one handed out and those read ahead of it.
    // The read-ahead is posted once for every eight blocks taken (on two
    // cores most of its wake-ups took the encoder's core, with a ring of
    // eight twice as often); at CD quality the ring holds 2.8 MB.
    static constexpr int RingSize = 16;

    // threads runs the read-ahead; it outlives this object.
    explicit ConversionInputPrefetch(WorkerPool& threads, int ringSize = RingSize);
    ~ConversionInputPrefetch();
    ConversionInputPrefetch(const ConversionInputPrefetch&) = delete;
    ConversionInputPrefetch& operator=(const ConversionInputPrefetch&) = delete;

    // Begins reading reader, open for reading, in blocks of frames frames;
    // the first block's read is posted at once.
    void start(AudioFile2& reader, int frames);
    // The next block, as AudioFile2::ReadArray gives it (empty at the end),
    // read here when nothing was read ahead. The block stays valid until
    // the next call of next() or stop().
    const AudioBlock& next();
    // The reader's Length() as it stood after reading the block that next()
    // returned last.
    int32_t length() const { return length_; }
    // Waits for a read in flight and drops what was read ahead; the reader
    // is the caller's again, positioned after the blocks read so far. A
    // read-ahead still waiting for its turn finds nothing to do.
    void stop();

private:
    struct Ring;

    void postReadAhead();

    WorkerPool& threads_;
    // Shared with the read-ahead tasks posted, which may run after a stop
    // (or after this object): they find the copy they were posted for gone.
    std::shared_ptr<Ring> ring_;
    const AudioBlock none_;
    bool ended_ = false;  // next() handed out the input's end
    const AudioBlock* handedOut_ = nullptr;
    int32_t length_ = 0;
};
