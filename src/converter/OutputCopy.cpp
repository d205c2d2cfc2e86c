/*
 * Runs one output's copy as a job posted to a worker pool. start() opens the input, starts the
 * read-ahead, creates the output and calls write(), which resets the shared flags under mutex_ and
 * posts run(). The copy loop in copy() waits on wake_ while paused or awaiting acknowledge, takes
 * each prefetched block and writes it outside the lock, then updates state_. The window thread's
 * control calls only set flags under the mutex and notify wake_. stop() waits until writer_
 * becomes null, and the destructor waits until runs_ is zero.
 */
#include "converter/OutputCopy.h"

#include "platform/audio/AudioFile2.h"
#include "platform/jobs/PaceClock.h"
#include "platform/jobs/WorkerPool.h"

#include <algorithm>

// threads_ is initialised after ownThreads_ (declaration order), so with no pool given it binds to
// the pool just made, and prefetch_ runs on that same pool.
OutputCopy::OutputCopy(std::function<void()> report, int ringSize, WorkerPool* threads)
    : report_(std::move(report)), ownThreads_(threads ? nullptr : std::make_unique<WorkerPool>(2)),
      threads_(threads ? *threads : *ownThreads_), prefetch_(threads_, ringSize)
{
}

OutputCopy::~OutputCopy()
{
    stop();
    // A run still reporting its end touches this object until it returns.
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return runs_ == 0; });
}

OutputCopy::Started OutputCopy::start(AudioFile2& reader, const QString& input, AudioFile2& writer,
                                      const QString& target, Watch watch, bool inputOpen)
{
    if (!inputOpen && reader.OpenFile(input, 0, 1) < 0)
        return Started::InputFailed;
    const int rate = reader.PCMSampleRate();
    const int channels = reader.PCMChannels();
    // The first block is read while the encoder sets itself up.
    read(reader, std::max(1, rate));
    // The read-ahead is already running here, so a create failure leaves it going until the
    // caller's stop().
    if (writer.CreateFile(target, 0) < 0)
        return Started::CreateFailed;
    writer.SetInputFormat(rate, channels);
    write(writer, watch);
    return Started::Copying;
}

void OutputCopy::read(AudioFile2& reader, int frames)
{
    // Ends any earlier copy and read-ahead first, so a new read never shares the ring or reader
    // with a previous run.
    stop();
    prefetch_.start(reader, frames);
}

void OutputCopy::write(AudioFile2& writer, Watch watch)
{
    {
        std::lock_guard lock(mutex_);
        writer_ = &writer;
        shown_ = watch == Watch::Shown;
        paused_ = false;
        skip_ = false;
        stopping_ = false;
        state_ = State{};
        // runs_ is counted before the post, so the destructor waits even for a run that has not
        // started yet.
        ++runs_;
    }
    threads_.post([this] { run(); });
}

void OutputCopy::show()
{
    std::lock_guard lock(mutex_);
    shown_ = true;
}

void OutputCopy::pause()
{
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void OutputCopy::resume()
{
    {
        std::lock_guard lock(mutex_);
        paused_ = false;
    }
    wake_.notify_all();
}

void OutputCopy::skip()
{
    {
        std::lock_guard lock(mutex_);
        skip_ = true;
    }
    wake_.notify_all();
}

void OutputCopy::acknowledge()
{
    {
        std::lock_guard lock(mutex_);
        state_.awaitingAcknowledge = false;
    }
    wake_.notify_all();
}

void OutputCopy::stop()
{
    {
        std::unique_lock lock(mutex_);
        if (writer_) {
            stopping_ = true;
            wake_.notify_all();
            // Returns only once run() has cleared writer_; with no copy running, only the
            // read-ahead is stopped.
            wake_.wait(lock, [this] { return !writer_; });
        }
    }
    prefetch_.stop();
}

OutputCopy::State OutputCopy::state() const
{
    std::lock_guard lock(mutex_);
    return state_;
}

void OutputCopy::run()
{
    std::unique_lock lock(mutex_);
    copy(lock);
    writer_ = nullptr;
    wake_.notify_all();  // stop() may wait for the end
    lock.unlock();
    // The end report runs without the lock, so the callback may call state() or any control
    // method.
    report_();
    lock.lock();
    --runs_;
    wake_.notify_all();  // the destructor may wait for the run's return
}

bool OutputCopy::reportDue(bool first, bool paceDue)
{
    // An unshown copy never reports mid-copy and never waits; a shown copy's first block sets
    // awaitingAcknowledge, which holds the loop's next wait until acknowledge().
    if (!shown_)
        return false;
    state_.awaitingAcknowledge = first;
    return first || paceDue;
}

void OutputCopy::copy(std::unique_lock<std::mutex>& lock)
{
    AudioFile2& writer = *writer_;
    PaceClock reports(ReportInterval);
    reports.went();
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!paused_ && !state_.awaitingAcknowledge); });
        if (stopping_) {
            state_.end = End::Stopped;
            return;
        }
        // skip is honoured only after at least one block has been written.
        if (skip_ && state_.blocks > 0) {
            state_.end = End::Skipped;
            return;
        }
        // Unlocked while waiting for a block and encoding it, so pause, skip and stop calls never
        // wait on the encoder.
        lock.unlock();
        const AudioBlock& block = prefetch_.next();
        const bool written = block.empty() || writer.WriteArray(block);
        const QString why = written ? QString() : writer.ErrorText();
        const int32_t length = prefetch_.length();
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
        // Capped at the reader's length when it is known: with length 1000, 900 done plus a
        // 200-frame block gives 1000; a length of 0 means no cap.
        state_.doneFrames = std::min<int64_t>(state_.doneFrames + block.frames(), length > 0 ? length : INT64_MAX);
        if (reportDue(state_.blocks == 1, reports.due())) {
            reports.went();
            lock.unlock();
            report_();
            lock.lock();
        }
    }
}
