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
    changed_.notify_all();
    worker_.join();
}

void ConversionJobReadAhead::start(AudioFile2& reader, int frames)
{
    stop();
    {
        std::lock_guard lock(mutex_);
        reader_ = &reader;
        frames_ = frames;
        filling_ = 0;
        handedOut_ = 0;
        reading_ = true;
    }
    // One worker for every copy of the batch, started with the first.
    if (!worker_.joinable())
        worker_ = std::thread([this] { run(); });
    changed_.notify_all();
}

const AudioBlock& ConversionJobReadAhead::next()
{
    std::unique_lock lock(mutex_);
    waitForRead(lock);
    handedOut_ = filling_;
    // After the end (or a read that failed) nothing more is read.
    if (reader_ && !blocks_[handedOut_].empty()) {
        filling_ = 1 - handedOut_;
        reading_ = true;
        lock.unlock();
        changed_.notify_all();
    }
    return blocks_[handedOut_];
}

void ConversionJobReadAhead::stop()
{
    std::unique_lock lock(mutex_);
    waitForRead(lock);
    reader_ = nullptr;
}

void ConversionJobReadAhead::waitForRead(std::unique_lock<std::mutex>& lock)
{
    changed_.wait(lock, [this] { return !reading_; });
}

void ConversionJobReadAhead::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return reading_ || quit_; });
        if (quit_)
            return;
        AudioFile2& reader = *reader_;
        AudioBlock& block = blocks_[filling_];
        const int frames = frames_;
        lock.unlock();
        reader.ReadArray(frames, block);
        const int32_t length = reader.Length();
        lock.lock();
        lengths_[filling_] = length;
        reading_ = false;
        changed_.notify_all();
    }
}
