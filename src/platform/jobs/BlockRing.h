#pragma once
// A bounded ring of reusable slots between one producer thread and one
// consumer thread: the producer fills a free slot and hands it over, the
// consumer takes the slots in the order filled. The slots keep their
// storage, so that nothing is allocated per block.
//
// Waking a sleeping thread costs tens of microseconds on a virtual machine,
// about what a fast encoder spends on a few hundred frames, so neither side
// is woken per slot: a producer that found the ring full sleeps until half
// of it is free again, and the consumer is woken only while it waits for an
// empty ring.
//
// The slot pop() returned stays the consumer's (and is not refilled) until
// its next pop() or reopen(). close() ends both sides: beginPush() then
// gives nothing, and pop() gives what was filled before, then nothing.

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

template <typename Slot>
class BlockRing {
public:
    explicit BlockRing(int capacity) : slots_(size_t(capacity > 0 ? capacity : 1)) {}
    BlockRing(const BlockRing&) = delete;
    BlockRing& operator=(const BlockRing&) = delete;

    int capacity() const { return int(slots_.size()); }

    // Producer: the next free slot, waiting for room; null once closed.
    Slot* beginPush()
    {
        std::unique_lock lock(mutex_);
        while (!closed_ && freeSlots() == 0) {
            producerSleeping_ = true;
            producerWake_.wait(lock, [this] { return closed_ || !producerSleeping_; });
        }
        if (closed_)
            return nullptr;
        return &slots_[size_t((head_ + filled_) % capacity())];
    }
    // Producer: the slot of beginPush() is filled; dropped when the ring was
    // closed meanwhile.
    void endPush()
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;
        ++filled_;
        if (consumerWaiting_)
            consumerWake_.notify_all();
    }

    // Consumer: the next filled slot, waiting for one; null once the ring is
    // closed and holds nothing more.
    Slot* pop()
    {
        std::unique_lock lock(mutex_);
        holding_ = false;
        if (producerSleeping_ && freeSlots() >= std::max(1, capacity() / 2)) {
            producerSleeping_ = false;
            producerWake_.notify_all();
        }
        if (filled_ == 0 && !closed_) {
            consumerWaiting_ = true;
            consumerWake_.wait(lock, [this] { return filled_ > 0 || closed_; });
            consumerWaiting_ = false;
        }
        if (filled_ == 0)
            return nullptr;
        Slot* slot = &slots_[size_t(head_)];
        head_ = (head_ + 1) % capacity();
        --filled_;
        holding_ = true;
        return slot;
    }

    void close()
    {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        producerWake_.notify_all();
        consumerWake_.notify_all();
    }
    // Empties the ring and opens it again; neither side may be inside.
    void reopen()
    {
        std::lock_guard lock(mutex_);
        head_ = 0;
        filled_ = 0;
        holding_ = false;
        producerSleeping_ = false;
        consumerWaiting_ = false;
        closed_ = false;
    }

private:
    int freeSlots() const { return capacity() - filled_ - (holding_ ? 1 : 0); }

    std::mutex mutex_;
    std::condition_variable producerWake_;
    std::condition_variable consumerWake_;
    std::vector<Slot> slots_;
    int head_ = 0;     // the next slot to hand to the consumer
    int filled_ = 0;   // slots filled and not yet taken
    bool holding_ = false;  // the consumer still holds the slot it took last
    bool producerSleeping_ = false;
    bool consumerWaiting_ = false;
    bool closed_ = false;
};
