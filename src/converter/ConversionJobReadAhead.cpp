#include "converter/ConversionJobReadAhead.h"

#include "platform/audio/AudioFile2.h"

ConversionJobReadAhead::~ConversionJobReadAhead()
{
    stop();
    if (!worker_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    readerWake_.notify_all();
    worker_.join();
}

int ConversionJobReadAhead::freeSlots() const
{
    return RingSize - filled_ - (holding_ ? 1 : 0);
}

void ConversionJobReadAhead::start(AudioFile2& reader, int frames)
{
    stop();
    {
        std::lock_guard lock(mutex_);
        reader_ = &reader;
        frames_ = frames;
        head_ = 0;
        filled_ = 0;
        handedOut_ = 0;
        holding_ = false;
        ended_ = false;
    }
    // One worker for every copy of the batch, started with the first.
    if (!worker_.joinable())
        worker_ = std::thread([this] { run(); });
    readerWake_.notify_all();
}

const AudioBlock& ConversionJobReadAhead::next()
{
    std::unique_lock lock(mutex_);
    // After the end (or a read that failed) the empty block is handed out
    // again, and nothing more is read.
    if (holding_ && blocks_[size_t(handedOut_)].empty() && filled_ == 0)
        return blocks_[size_t(handedOut_)];
    holding_ = false;
    if (readerSleeping_ && freeSlots() >= RingSize / 2) {
        readerSleeping_ = false;
        readerWake_.notify_all();
    }
    if (filled_ == 0) {
        consumerWaiting_ = true;
        consumerWake_.wait(lock, [this] { return filled_ > 0 || !reader_; });
        consumerWaiting_ = false;
    }
    if (filled_ == 0)
        return none_;  // stopped meanwhile: an empty block ends the copy
    handedOut_ = head_;
    head_ = (head_ + 1) % RingSize;
    --filled_;
    holding_ = true;
    return blocks_[size_t(handedOut_)];
}

void ConversionJobReadAhead::stop()
{
    std::unique_lock lock(mutex_);
    reader_ = nullptr;
    consumerWake_.wait(lock, [this] { return !reading_; });
    consumerWake_.notify_all();
}

void ConversionJobReadAhead::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        readerSleeping_ = true;
        readerWake_.wait(lock, [this] { return quit_ || (reader_ && !ended_ && freeSlots() > 0); });
        readerSleeping_ = false;
        if (quit_)
            return;
        // Fill the ring; the lock is let go during each read.
        while (reader_ && !ended_ && freeSlots() > 0) {
            const int slot = (head_ + filled_) % RingSize;
            AudioFile2& reader = *reader_;
            const int frames = frames_;
            reading_ = true;
            lock.unlock();
            reader.ReadArray(frames, blocks_[size_t(slot)]);
            const int32_t length = reader.Length();
            lock.lock();
            reading_ = false;
            if (!reader_) {
                // Stopped during the read: stop() waits for this.
                consumerWake_.notify_all();
                break;
            }
            lengths_[size_t(slot)] = length;
            ended_ = blocks_[size_t(slot)].empty();
            ++filled_;
            if (consumerWaiting_)
                consumerWake_.notify_all();
        }
    }
}
