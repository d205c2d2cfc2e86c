/*
 * Implements the reading side of AudioFile2 and the bookkeeping of its status and current format.
 * OpenFile replaces whatever is open with an FfmpegReader and caches its rate, channels and
 * length, so the getters answer from the cache. ReadArray and Seek refresh the cached length after
 * each reader call, since the reader's estimate can change as it reads. The status and the format
 * are guarded by stateMutex_.
 */
#include "platform/audio/AudioFile2.h"

#include "platform/audio/AudioWriter.h"
#include "platform/audio/FfmpegReader.h"

#include <algorithm>
#include <limits>

namespace {

// Negative values become 0 and values above the int32 range become its maximum, e.g. 3,000,000,000
// frames gives 2147483647.
int32_t ClampTo32(int64_t value)
{
    return int32_t(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}

}

AudioFile2::AudioFile2()
    : formatString_(DescribeFormat(current_))
{
}

AudioFile2::~AudioFile2() = default;

int AudioFile2::OpenFile(const QString& name, int /*mode*/, int /*flags*/)
{
    // Closing first keeps the object either reading or writing, never both.
    CloseFile();
    QString error;
    reader_ = FfmpegReader::open(name, &error);
    if (!reader_) {
        setStatus(-1, error);
        return Status();
    }
    readRate_ = reader_->sampleRate();
    readChannels_ = reader_->channels();
    readLength_ = reader_->length();
    // Also sets the status to 0, so a successful open returns 0.
    SetCurrentFormat(reader_->format());
    return Status();
}

void AudioFile2::CloseFile()
{
    closeReader();
    closeWriter();
}

bool AudioFile2::IsReading() const
{
    return reader_ != nullptr;
}

void AudioFile2::closeReader()
{
    reader_.reset();
}

int32_t AudioFile2::Length() const
{
    return reader_ ? ClampTo32(readLength_) : 0;
}

int32_t AudioFile2::Duration() const
{
    if (!reader_ || readRate_ <= 0)
        return 0;
    // Integer milliseconds, truncated: 441000 frames at 44100 Hz gives 10000.
    return ClampTo32(readLength_ * 1000 / readRate_);
}

int AudioFile2::PCMSampleRate() const
{
    // A writer open takes precedence; with nothing open, the current format answers.
    if (IsWriting())
        return writer_->outputRate();
    return reader_ ? readRate_ : SampleRate();
}

int AudioFile2::PCMChannels() const
{
    if (IsWriting())
        return writer_->outputChannels();
    return reader_ ? readChannels_ : Channels();
}

AudioBlock AudioFile2::ReadArray(int frames)
{
    AudioBlock block;
    ReadArray(frames, block);
    return block;
}

void AudioFile2::ReadArray(int frames, AudioBlock& block)
{
    // The storage is kept for reuse, and the block carries the format even when it comes back
    // empty.
    block.samples.clear();
    block.sampleRate = PCMSampleRate();
    block.channels = PCMChannels();
    if (!reader_ || frames <= 0)
        return;
    block.samples.reserve(size_t(frames) * size_t(block.channels));
    reader_->read(frames, block.samples);
    readLength_ = reader_->length();
}

int32_t AudioFile2::Seek(int32_t position, int /*mode*/)
{
    if (!reader_)
        return 0;
    // A negative position is clamped to 0 before the reader seeks.
    const int64_t reached = reader_->seek(std::max<int32_t>(position, 0));
    readLength_ = reader_->length();
    return ClampTo32(reached);
}

void AudioFile2::PrepareSeeking()
{
    if (reader_)
        reader_->prepareSeeking();
}

void AudioFile2::SetSeekInterrupt(std::function<bool()> interrupted)
{
    if (reader_)
        reader_->setInterrupt(std::move(interrupted));
}

int AudioFile2::RawCompression() const
{
    switch (CurrentFormat().codec) {
    case AudioCodec::ALaw: return 2;
    case AudioCodec::MuLaw: return 3;
    default: return 1;
    }
}

void AudioFile2::SetCurrentFormat(const AudioFormatInfo& format)
{
    {
        std::lock_guard lock(stateMutex_);
        current_ = format;
        formatString_ = DescribeFormat(current_);
    }
    setStatus(0);
}

void AudioFile2::RefuseCurrentFormat(const QString& errorText)
{
    {
        std::lock_guard lock(stateMutex_);
        // Only the text is cleared; the numbers in current_ stay as they were.
        formatString_.clear();
    }
    setStatus(-1, errorText);
}

void AudioFile2::setStatus(int status, const QString& errorText)
{
    std::lock_guard lock(stateMutex_);
    status_.set(status, errorText);
}
