#pragma once
// A bounded pool of worker threads that run the tasks posted to it, at most
// as many at once as it has threads, each on whichever thread is free, in
// the order posted: a job with several long pieces of work at once (the
// outputs of a conversion batch) keeps to a fixed number of threads however
// many pieces it has. Threads start as the tasks need them and then wait,
// idle, for the next task until the pool goes.
//
// Release: the destructor waits until every task posted has run (tasks are
// pieces that must not be lost half-way, such as completing a file); a
// long task is ended by its owner first.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return limit_; }
    void post(std::function<void()> task);

private:
    void run();

    const int limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    int idle_ = 0;  // threads waiting for a task
    bool stopping_ = false;
};
