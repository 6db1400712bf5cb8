// The work list between the SDK's threads and the main thread: nothing lost, each thread's
// order kept, items posted during a drain left for the next.
#include "Ads/MainThreadTasks.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(MainThreadTasks, FourThreadsPostingAHundredThousandEachLoseNothingAndKeepTheirOrder) {
    constexpr int kThreads = 4, kPosts = 100000;
    MainThreadTasks tasks;
    std::vector<int> next(kThreads, 0); // touched only by the items, on this thread
    int outOfOrder = 0;
    std::atomic<int> finished = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                tasks.post([&, t, i] { outOfOrder += next[t]++ != i; });
            ++finished;
        });
    }
    std::size_t ran = 0;
    while (finished < kThreads)
        ran += tasks.drain();
    ran += tasks.drain();
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(ran, std::size_t(kThreads * kPosts));
    EXPECT_EQ(outOfOrder, 0);
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(next[t], kPosts);
}

TEST(MainThreadTasks, AnItemPostedWhileItemsRunWaitsForTheNextDrain) {
    MainThreadTasks tasks;
    std::vector<int> order;
    tasks.post([&] {
        order.push_back(1);
        tasks.post([&] { order.push_back(3); });
    });
    tasks.post([&] { order.push_back(2); });
    EXPECT_EQ(tasks.drain(), 2u);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(tasks.drain(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
