#include "converter/ConversionInputPrefetch.h"

#include "platform/audio/AudioFile2.h"

ConversionInputPrefetch::ConversionInputPrefetch(int ringSize) : ring_(ringSize) {}

ConversionInputPrefetch::~ConversionInputPrefetch()
{
    stop();
}

void ConversionInputPrefetch::start(AudioFile2& reader, int frames)
{
    stop();
    ring_.reopen();
    handedOut_ = nullptr;
    length_ = 0;
    worker_ = std::thread([this, &reader, frames] { read(reader, frames); });
}

void ConversionInputPrefetch::read(AudioFile2& reader, int frames)
{
    // Ends after the empty block that ends the input (or a read that
    // failed), or when stop() closes the ring.
    while (Slot* slot = ring_.beginPush()) {
        reader.ReadArray(frames, slot->block);
        slot->length = reader.Length();
        const bool ended = slot->block.empty();
        ring_.endPush();
        if (ended)
            return;
    }
}

const AudioBlock& ConversionInputPrefetch::next()
{
    // After the end the empty block is handed out again.
    if (handedOut_ && handedOut_->block.empty())
        return handedOut_->block;
    const Slot* slot = worker_.joinable() ? ring_.pop() : nullptr;
    if (!slot)
        return none_;  // stopped: an empty block ends the copy
    handedOut_ = slot;
    length_ = slot->length;
    return slot->block;
}

void ConversionInputPrefetch::stop()
{
    ring_.close();
    if (worker_.joinable())
        worker_.join();
    handedOut_ = nullptr;
}
