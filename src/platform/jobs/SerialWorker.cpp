/*
 * Runs posted tasks one at a time on a single thread, in the order posted. The destructor sets
 * stopping, and the thread keeps running tasks until the queue is empty before it returns.
 */
#include "platform/jobs/SerialWorker.h"

SerialWorker::SerialWorker() : thread_(&SerialWorker::run, this) {}

SerialWorker::~SerialWorker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SerialWorker::post(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void SerialWorker::run()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // The wait wakes with tasks left even after stopping is set, so queued tasks still
            // run.
            if (tasks_.empty())
                return;  // stopping, and nothing left
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}
