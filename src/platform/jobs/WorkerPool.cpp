#include "platform/jobs/WorkerPool.h"

#include <algorithm>

WorkerPool::WorkerPool(int threads) : limit_(std::max(1, threads)) {}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void WorkerPool::post(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Tasks that no idle thread will take get a thread of their own,
        // up to the bound.
        if (int(tasks_.size()) > idle_ && int(threads_.size()) < limit_)
            threads_.emplace_back(&WorkerPool::run, this);
    }
    wake_.notify_one();
}

void WorkerPool::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        --idle_;
        if (tasks_.empty())
            return;  // stopping, and nothing left
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
    }
}
