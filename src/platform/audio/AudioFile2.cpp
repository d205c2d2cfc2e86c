#include "platform/audio/AudioFile2.h"

#include "platform/audio/AudioWriter.h"
#include "platform/audio/FfmpegReader.h"

#include <algorithm>
#include <limits>

namespace {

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
    CloseFile();
    QString error;
    reader_ = FfmpegReader::open(name, &error);
    if (!reader_) {
        setStatus(-1, error);
        return Status();
    }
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
    return reader_ ? ClampTo32(reader_->length()) : 0;
}

int32_t AudioFile2::Duration() const
{
    if (!reader_ || reader_->sampleRate() <= 0)
        return 0;
    return ClampTo32(reader_->length() * 1000 / reader_->sampleRate());
}

int AudioFile2::PCMSampleRate() const
{
    if (IsWriting())
        return writer_->outputRate();
    return reader_ ? reader_->sampleRate() : SampleRate();
}

int AudioFile2::PCMChannels() const
{
    if (IsWriting())
        return writer_->outputChannels();
    return reader_ ? reader_->channels() : Channels();
}

AudioBlock AudioFile2::ReadArray(int frames)
{
    AudioBlock block;
    ReadArray(frames, block);
    return block;
}

void AudioFile2::ReadArray(int frames, AudioBlock& block)
{
    block.samples.clear();
    block.sampleRate = PCMSampleRate();
    block.channels = PCMChannels();
    if (!reader_ || frames <= 0)
        return;
    block.samples.reserve(size_t(frames) * size_t(block.channels));
    reader_->read(frames, block.samples);
}

int32_t AudioFile2::Seek(int32_t position, int /*mode*/)
{
    if (!reader_)
        return 0;
    return ClampTo32(reader_->seek(std::max<int32_t>(position, 0)));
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
        formatString_.clear();
    }
    setStatus(-1, errorText);
}

void AudioFile2::setStatus(int status, const QString& errorText)
{
    std::lock_guard lock(stateMutex_);
    status_.set(status, errorText);
}
