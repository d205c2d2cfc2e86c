#include "converter/ConversionInputPrefetch.h"

#include "platform/audio/AudioFile2.h"
#include "platform/jobs/WorkerPool.h"

#include <condition_variable>
#include <mutex>
#include <vector>

struct ConversionInputPrefetch::Ring {
    struct Slot {
        AudioBlock block;
        int32_t length = 0;
    };

    explicit Ring(int capacity) : cells(size_t(capacity > 0 ? capacity : 1)) {}

    int capacity() const { return int(cells.size()); }
    int freeSlots() const { return capacity() - filled - (holding ? 1 : 0); }
    // Whether a read may start now for the copy of that number.
    bool mayRead(uint64_t copy) const
    {
        return copy == this->copy && reader && !reading && !inputEnded && freeSlots() > 0;
    }

    // Reads one block into the next free slot, the lock released meanwhile;
    // mayRead() held.
    void readOne(std::unique_lock<std::mutex>& lock)
    {
        Slot& slot = cells[size_t((head + filled) % capacity())];
        AudioFile2& r = *reader;
        reading = true;
        lock.unlock();
        r.ReadArray(frames, slot.block);
        slot.length = r.Length();
        lock.lock();
        reading = false;
        ++filled;
        // The empty block (or a read that failed) ends the input.
        inputEnded = slot.block.empty();
        wake.notify_all();
    }

    // The read-ahead: as many blocks as there is room for.
    void readAhead(uint64_t forCopy)
    {
        std::unique_lock lock(mutex);
        while (mayRead(forCopy))
            readOne(lock);
        if (forCopy == copy)
            readAheadPosted = false;
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::vector<Slot> cells;
    int head = 0;            // the next slot to hand out
    int filled = 0;          // cells read and not yet handed out
    bool holding = false;    // the slot handed out last is still the copy's
    AudioFile2* reader = nullptr;  // null: stopped
    int frames = 0;
    uint64_t copy = 0;       // counts the starts: a task of an earlier copy does nothing
    bool reading = false;    // a block is being read, by the read-ahead or by next()
    bool inputEnded = false;
    bool readAheadPosted = false;
};

ConversionInputPrefetch::ConversionInputPrefetch(WorkerPool& threads, int ringSize)
    : threads_(threads), ring_(std::make_shared<Ring>(ringSize))
{
}

ConversionInputPrefetch::~ConversionInputPrefetch()
{
    stop();
}

void ConversionInputPrefetch::start(AudioFile2& reader, int frames)
{
    stop();
    {
        std::lock_guard lock(ring_->mutex);
        ++ring_->copy;
        ring_->head = 0;
        ring_->filled = 0;
        ring_->holding = false;
        ring_->reader = &reader;
        ring_->frames = frames;
        ring_->inputEnded = false;
        ring_->readAheadPosted = false;
    }
    ended_ = false;
    handedOut_ = nullptr;
    length_ = 0;
    postReadAhead();
}

void ConversionInputPrefetch::postReadAhead()
{
    uint64_t copy = 0;
    {
        std::lock_guard lock(ring_->mutex);
        if (ring_->readAheadPosted || !ring_->mayRead(ring_->copy))
            return;
        ring_->readAheadPosted = true;
        copy = ring_->copy;
    }
    threads_.post([ring = ring_, copy] { ring->readAhead(copy); });
}

const AudioBlock& ConversionInputPrefetch::next()
{
    // After the end the empty block is handed out again.
    if (ended_)
        return *handedOut_;
    bool readAhead = false;
    {
        std::unique_lock lock(ring_->mutex);
        Ring& ring = *ring_;
        // Stopped: an empty block ends the copy.
        if (!ring.reader)
            return none_;
        ring.holding = false;
        while (ring.filled == 0) {
            if (ring.mayRead(ring.copy))
                ring.readOne(lock);
            else if (ring.reading)
                ring.wake.wait(lock, [&ring] { return ring.filled > 0 || !ring.reading; });
            else
                return none_;
        }
        const Ring::Slot& slot = ring.cells[size_t(ring.head)];
        ring.head = (ring.head + 1) % ring.capacity();
        --ring.filled;
        ring.holding = true;
        handedOut_ = &slot.block;
        length_ = slot.length;
        ended_ = slot.block.empty();
        readAhead = !ring.readAheadPosted && ring.freeSlots() >= std::max(1, ring.capacity() / 2);
    }
    if (readAhead)
        postReadAhead();
    return *handedOut_;
}

void ConversionInputPrefetch::stop()
{
    std::unique_lock lock(ring_->mutex);
    Ring& ring = *ring_;
    ring.reader = nullptr;
    ring.wake.wait(lock, [&ring] { return !ring.reading; });
    ring.holding = false;
    ring.filled = 0;
    handedOut_ = nullptr;
    ended_ = false;
}
