/*
 * Runs each output's copy on one worker thread that lives as long as the object. write() hands
 * run() a writer and wakes it, and copy() then moves blocks from the read-ahead ring to the writer
 * until the input ends, a write fails, skip() or stop() ends it. All flags and state_ are guarded
 * by mutex_, and one condition variable wakes both the caller and the worker. The lock is let go
 * for each read, write and report.
 */
#include "converter/ConversionJobCopy.h"

#include "platform/audio/AudioFile2.h"
#include "platform/jobs/PaceClock.h"

#include <algorithm>

ConversionJobCopy::ConversionJobCopy(std::function<void()> report, int ringSize)
    : report_(std::move(report)), readAhead_(ringSize)
{
}

ConversionJobCopy::~ConversionJobCopy()
{
    // Ending any running copy and the reading ahead first leaves the worker asleep at run()'s
    // wait, so quit_ wakes it straight to its return.
    stop();
    if (!worker_.joinable())
        return;
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ConversionJobCopy::read(AudioFile2& reader, int frames)
{
    // A copy still running would keep taking blocks from the ring that start() resets, so it is
    // ended first.
    stop();
    readAhead_.start(reader, frames);
}

void ConversionJobCopy::write(AudioFile2& writer, FirstBlock first)
{
    {
        std::lock_guard lock(mutex_);
        writer_ = &writer;
        awaitFirst_ = first == FirstBlock::AwaitsAcknowledge;
        paused_ = false;
        skip_ = false;
        stopping_ = false;
        // A fresh State has end Running, which together with writer_ is what lets run()'s wait
        // pass.
        state_ = State{};
    }
    // One thread for every copy of the batch, started with the first.
    if (!worker_.joinable())
        worker_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void ConversionJobCopy::pause()
{
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void ConversionJobCopy::resume()
{
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    wake_.notify_all();
}

void ConversionJobCopy::skip()
{
    {
        std::lock_guard lock(mutex_);
        skip_ = true;
    }
    wake_.notify_all();
}

void ConversionJobCopy::acknowledge()
{
    {
        std::lock_guard lock(mutex_);
        state_.awaitingAcknowledge = false;
    }
    wake_.notify_all();
}

void ConversionJobCopy::stop()
{
    {
        std::unique_lock lock(mutex_);
        if (writer_) {
            stopping_ = true;
            wake_.notify_all();
            wake_.wait(lock, [this] { return !writer_; });
        }
    }
    readAhead_.stop();
}

ConversionJobCopy::State ConversionJobCopy::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

void ConversionJobCopy::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        // After a copy, writer_ is null until the next write(), so the worker sleeps between
        // outputs.
        wake_.wait(lock, [this] { return quit_ || (writer_ && state_.end == End::Running); });
        if (quit_)
            return;
        copy(lock);
        // Clearing writer_ under the lock is the condition stop() waits on; the final report then
        // runs without the lock.
        writer_ = nullptr;
        wake_.notify_all();  // stop() may wait for the end
        lock.unlock();
        report_();
        lock.lock();
    }
}

void ConversionJobCopy::copy(std::unique_lock<std::mutex>& lock)
{
    AudioFile2& writer = *writer_;
    PaceClock reports(ReportInterval);
    reports.went();
    for (;;) {
        // stopping_ overrides both a pause and a pending acknowledge.
        wake_.wait(lock, [this] { return stopping_ || (!paused_ && !state_.awaitingAcknowledge); });
        if (stopping_) {
            state_.end = End::Stopped;
            return;
        }
        // Only honoured once a block is written, so a skipped copy always holds at least its first
        // block.
        if (skip_ && state_.blocks > 0) {
            state_.end = End::Skipped;
            return;
        }
        // Unlocked during the read and write, so pause(), skip() and state() never wait on the
        // encoder.
        lock.unlock();
        const AudioBlock& block = readAhead_.next();
        // An empty block is never written: it marks the input's end or a failed read.
        const bool written = block.empty() || writer.WriteArray(block);
        const QString why = written ? QString() : writer.ErrorText();
        const int32_t length = readAhead_.length();
        lock.lock();
        if (block.empty()) {
            state_.end = End::InputEnded;
            return;
        }
        if (!written) {
            // A lost block would leave a file with a hole that looks whole.
            state_.end = End::WriteFailed;
            state_.error = why;
            return;
        }
        ++state_.blocks;
        state_.length = length;
        // With length 1000, doneFrames 900 and a block of 256 frames, this gives min(1156, 1000) =
        // 1000; a length of 0 or less means no cap.
        state_.doneFrames = std::min<int64_t>(state_.doneFrames + block.frames(), length > 0 ? length : INT64_MAX);
        const bool first = state_.blocks == 1;
        if (first || reports.due()) {
            reports.went();
            // Only the first block's report can wait for acknowledge(), and only when write() was
            // given AwaitsAcknowledge.
            state_.awaitingAcknowledge = first && awaitFirst_;
            lock.unlock();
            report_();
            lock.lock();
        }
    }
}
