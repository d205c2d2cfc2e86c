#pragma once
// One worker thread that runs the tasks posted to it one after the other, in
// the order posted, for as long as its owner lives: a job that has many
// short pieces of work off the GUI thread makes one thread for all of them.
//
// Release: the destructor waits until every task posted has run (tasks are
// short pieces that must not be lost half-way, such as completing a file).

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
