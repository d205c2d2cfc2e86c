#include "AlbumLookupThreads.h"

#include <algorithm>

void AlbumLookupThreads::start(std::function<void(CddbStop& stop)> work)
{
    stopRunning();
    joinEnded();
    Worker worker{{}, std::make_shared<CddbStop>(), std::make_shared<std::atomic<bool>>(false)};
    worker.thread = std::thread([work = std::move(work), stop = worker.stop, ended = worker.ended] {
        work(*stop);
        *ended = true;
    });
    workers_.push_back(std::move(worker));
}

void AlbumLookupThreads::stopRunning()
{
    for (Worker& w : workers_)
        w.stop->request();
}

void AlbumLookupThreads::stopAll()
{
    stopRunning();
    for (Worker& w : workers_)
        if (w.thread.joinable())
            w.thread.join();
    workers_.clear();
}

void AlbumLookupThreads::joinEnded()
{
    for (Worker& w : workers_)
        if (*w.ended && w.thread.joinable())
            w.thread.join();
    workers_.erase(std::remove_if(workers_.begin(), workers_.end(),
                                  [](const Worker& w) { return !w.thread.joinable(); }),
                   workers_.end());
}
