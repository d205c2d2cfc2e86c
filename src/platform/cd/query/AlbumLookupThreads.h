#pragma once
// The album look-up threads of one grabber. Starting a look-up stops the
// ones before it (their exchanges end at once) without waiting for them;
// threads that have ended are joined as new ones start, and stopAll stops
// and joins every one, so that no look-up outlives its grabber.

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

class AlbumLookupThreads {
public:
    AlbumLookupThreads() = default;
    AlbumLookupThreads(const AlbumLookupThreads&) = delete;
    AlbumLookupThreads& operator=(const AlbumLookupThreads&) = delete;
    ~AlbumLookupThreads() { stopAll(); }

    // Runs work on a thread of its own; work watches its stop token.
    void start(std::function<void(std::stop_token stop)> work);
    // Stops the running look-ups without waiting for them.
    void stopRunning();
    // Stops every look-up and waits until each thread has ended.
    void stopAll();

private:
    struct Worker {
        std::shared_ptr<std::atomic<bool>> ended;
        std::jthread thread;  // after ended: joined before it goes
    };

    std::vector<Worker> workers_;
};
