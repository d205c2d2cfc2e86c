// The bounded pool of workers: as many tasks run at once as it has threads
// and never more, the rest wait their turn in the order posted, every task
// runs off the poster's thread, and a release waits for them all.

#include "platform/jobs/WorkerPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(WorkerPoolTest, RunsAsManyTasksAtOnceAsItHasThreadsAndAReleaseWaitsForThemAll)
{
    constexpr int threads = 3;
    constexpr int tasks = 10;
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int mostAtOnce = 0;
    bool released = false;
    std::vector<int> started;
    std::set<std::thread::id> ids;
    {
        WorkerPool pool(threads);
        EXPECT_EQ(pool.threads(), threads);
        for (int i = 0; i < tasks; ++i)
            pool.post([&, i] {
                std::unique_lock lock(mutex);
                started.push_back(i);
                ids.insert(std::this_thread::get_id());
                mostAtOnce = std::max(mostAtOnce, ++running);
                changed.notify_all();
                // Each task holds its thread until the test lets them go.
                changed.wait(lock, [&] { return released; });
                --running;
            });
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return running == threads; }));
        // The first posted, the others waiting for a thread.
        EXPECT_EQ(std::set<int>(started.begin(), started.end()), std::set<int>({0, 1, 2}));
        released = true;
        changed.notify_all();
    }
    EXPECT_EQ(int(started.size()), tasks);
    EXPECT_EQ(mostAtOnce, threads);
    EXPECT_EQ(int(ids.size()), threads);
    EXPECT_EQ(ids.count(std::this_thread::get_id()), 0u);
    for (int i = 0; i < tasks; ++i)
        EXPECT_EQ(std::count(started.begin(), started.end(), i), 1);
}
