// The ring between a producer and a consumer thread: every slot arrives once
// and in order, a slot the consumer holds is never filled again, and close()
// hands out what was filled before ending both sides.

#include "platform/jobs/BlockRing.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(BlockRingTest, EverySlotArrivesInOrderAndAHeldSlotStaysAsItWas)
{
    for (const int capacity : {1, 2, 3, 16}) {
        SCOPED_TRACE(capacity);
        constexpr int Count = 5000;
        BlockRing<std::vector<int>> ring(capacity);
        std::thread producer([&] {
            for (int i = 0; i < Count; ++i) {
                std::vector<int>* slot = ring.beginPush();
                ASSERT_NE(slot, nullptr);
                slot->assign(3, i);
                ring.endPush();
            }
        });
        for (int i = 0; i < Count; ++i) {
            const std::vector<int>* slot = ring.pop();
            ASSERT_NE(slot, nullptr);
            const std::vector<int> taken = *slot;
            // The producer goes on meanwhile: the slot held is not its.
            std::this_thread::yield();
            ASSERT_EQ(*slot, taken);
            ASSERT_EQ(taken, std::vector<int>(3, i));
        }
        producer.join();
    }
}

TEST(BlockRingTest, CloseHandsOutWhatWasFilledThenEndsBothSides)
{
    BlockRing<int> ring(4);
    for (int i = 0; i < 3; ++i) {
        *ring.beginPush() = i;
        ring.endPush();
    }
    ring.close();
    EXPECT_EQ(ring.beginPush(), nullptr);
    for (int i = 0; i < 3; ++i) {
        const int* slot = ring.pop();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(*slot, i);
    }
    EXPECT_EQ(ring.pop(), nullptr);

    // A producer waiting on a full ring and a consumer on an empty one wake.
    BlockRing<int> full(1);
    *full.beginPush() = 1;
    full.endPush();
    std::thread waiting([&] { EXPECT_EQ(full.beginPush(), nullptr); });
    BlockRing<int> empty(2);
    std::thread hungry([&] { EXPECT_EQ(empty.pop(), nullptr); });
    full.close();
    empty.close();
    waiting.join();
    hungry.join();

    ring.reopen();
    *ring.beginPush() = 7;
    ring.endPush();
    EXPECT_EQ(*ring.pop(), 7);
}
