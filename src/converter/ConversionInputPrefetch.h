#pragma once
// The input side of the batch's copy: reads ahead of the encoder on a thread
// of its own, so that the copy waits for the encoder alone and decoding the
// input (an MP3, say) costs no wall time beside a fast encoder.
//
// The blocks go through a BlockRing (platform/jobs/BlockRing.h), filled ahead
// of the consumer; its slots keep their storage, so no block is allocated
// per turn, and neither side is woken per block.
//
// The reader is touched by the worker only between start() and stop(): the
// caller asks everything it needs of the input through this object, and
// closes the reader only after stop().

#include "platform/audio/AudioBlock.h"
#include "platform/jobs/BlockRing.h"

#include <cstdint>
#include <thread>

class AudioFile2;

class ConversionInputPrefetch {
public:
    // Blocks in the ring: the one handed out and those read ahead of it.
    // The reader wakes once for every eight blocks taken (on two cores most
    // of its wake-ups took the encoder's core, with a ring of eight twice as
    // often); at CD quality the ring holds 2.8 MB.
    static constexpr int RingSize = 16;

    explicit ConversionInputPrefetch(int ringSize = RingSize);
    ~ConversionInputPrefetch();
    ConversionInputPrefetch(const ConversionInputPrefetch&) = delete;
    ConversionInputPrefetch& operator=(const ConversionInputPrefetch&) = delete;

    // Begins reading reader, open for reading, in blocks of frames frames;
    // the first block's read starts at once.
    void start(AudioFile2& reader, int frames);
    // The next block, as AudioFile2::ReadArray gives it (empty at the end),
    // waiting for its read to finish. The block stays valid until the next
    // call of next() or stop().
    const AudioBlock& next();
    // The reader's Length() as it stood after reading the block that next()
    // returned last.
    int32_t length() const { return length_; }
    // Waits for a read in flight and drops what was read ahead; the reader
    // is the caller's again, positioned after the blocks read so far.
    void stop();

private:
    struct Slot {
        AudioBlock block;
        int32_t length = 0;
    };

    void read(AudioFile2& reader, int frames);

    BlockRing<Slot> ring_;
    std::thread worker_;
    const Slot* handedOut_ = nullptr;
    const AudioBlock none_;
    int32_t length_ = 0;
};
