#include "AlbumLookupThreads.h"

void AlbumLookupThreads::start(std::function<void(std::stop_token stop)> work)
{
    stopRunning();
    // A thread that has ended is joined at once as it goes.
    std::erase_if(workers_, [](const Worker& w) { return w.ended->load(); });
    auto ended = std::make_shared<std::atomic<bool>>(false);
    workers_.push_back({ended, std::jthread([work = std::move(work), ended](std::stop_token stop) {
                            work(stop);
                            *ended = true;
                        })});
}

void AlbumLookupThreads::stopRunning()
{
    for (Worker& w : workers_)
        w.thread.request_stop();
}

void AlbumLookupThreads::stopAll()
{
    // Each thread is asked to stop before any is waited for.
    stopRunning();
    workers_.clear();
}
