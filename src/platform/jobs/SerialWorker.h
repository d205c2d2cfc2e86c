#pragma once
// One worker thread that runs the tasks posted to it one after the other, in
// the order posted, for as long as its owner lives: a job that has many
// short pieces of work off the GUI thread makes one thread for all of them.
//
// Release: the task that runs ends first (the destructor waits for it); the
// tasks still waiting are dropped unrun, and with them what they own.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SerialWorker {
public:
    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void post(std::function<void()> task);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};
