// The one worker thread of a job: tasks run in the order posted, off the
// poster's thread, one thread for all of them, and a release waits for every
// task already posted.

#include "platform/jobs/SerialWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

TEST(SerialWorkerTest, TasksRunInOrderOnOneThreadAndAReleaseWaitsForThemAll)
{
    std::vector<int> order;
    std::set<std::thread::id> threads;
    std::mutex mutex;
    {
        SerialWorker worker;
        for (int i = 0; i < 20; ++i)
            worker.post([&, i] {
                // The first task takes long enough for the rest to queue up.
                if (i == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                std::lock_guard lock(mutex);
                order.push_back(i);
                threads.insert(std::this_thread::get_id());
            });
    }
    std::vector<int> expected(20);
    for (int i = 0; i < 20; ++i)
        expected[size_t(i)] = i;
    EXPECT_EQ(order, expected);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}
