// The deliveries of the simulated SDK: the frame clock's releases the answers due by each
// advance and waits for them, the manual one runs reports when and where the test says.
#include "sdk/ads/Delivery.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace sdk::ads;

// Posts small reports to the three kinds of delivery and checks when, in what order and on which
// thread they run. The clock-driven one holds reports until an advance reaches their due time, the
// manual one until the test releases them, and the worker runs them in posting order. Results are
// read without a lock only after a call that waits for the reports to finish.
TEST(ClockDelivery, RunsEachReportOnItsThreadOnceTheClockPassesItsDueTimeAndWaitsForIt) {
    ClockDelivery delivery;
    std::vector<int> ran;
    std::thread::id worker;
    std::mutex lock;
    auto report = [&](int n) {
        // The number is captured by value because the parameter is gone once this function
        // returns; the rest are locals of the test.
        return [&, n] {
            std::lock_guard guard(lock);
            ran.push_back(n);
            worker = std::this_thread::get_id();
        };
    };
    delivery.post(0.5, report(2));
    delivery.post(0.2, report(1));
    delivery.post(0.5, report(3));
    delivery.advanceTo(0.1);
    EXPECT_TRUE(ran.empty());
    delivery.advanceTo(0.5);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3})) << "by due time, then posting order";
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(ClockDelivery, AReportPostedDuringAnAdvanceWaitsForTheNextOne) {
    ClockDelivery delivery;
    std::atomic<int> ran = 0;
    delivery.post(0.0, [&] {
        ++ran;
        // Already due when posted, yet it must wait; otherwise a report that posts another could
        // keep one advance going forever.
        delivery.post(0.0, [&] { ++ran; });
    });
    delivery.advanceTo(1.0);
    EXPECT_EQ(ran, 1);
    delivery.post(0.0, [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "posted between advances: not yet";
    // The same time again is enough: it releases the nested report and the one posted between
    // advances, taking the count from 1 to 3.
    delivery.advanceTo(1.0);
    EXPECT_EQ(ran, 3);
}

TEST(ClockDelivery, StopDropsWhatIsWaitingAndJoinsItsThread) {
    std::atomic<int> ran = 0;
    {
        ClockDelivery delivery;
        delivery.post(5.0, [&] { ++ran; });
        delivery.stop();
        delivery.post(0.0, [&] { ++ran; });
        delivery.advanceTo(10.0);
    }
    EXPECT_EQ(ran, 0);
}

TEST(ManualDelivery, ReleasedTogetherEachReportRunsOnAThreadOfItsOwn) {
    ManualDelivery delivery;
    std::mutex lock;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 3; ++i)
        delivery.post(0.0, [&] {
            std::lock_guard guard(lock);
            threads.insert(std::this_thread::get_id());
        });
    EXPECT_EQ(delivery.pending(), 3u);
    delivery.releaseTogether();
    EXPECT_EQ(threads.size(), 3u);
    EXPECT_FALSE(threads.count(std::this_thread::get_id()));
    EXPECT_EQ(delivery.pending(), 0u);
}

TEST(WorkerDelivery, RunsReportsInOrderOnItsThread) {
    WorkerDelivery delivery;
    std::vector<int> ran;
    // Delays run from 100 down to 1, so ordering by delay would reverse the list.
    for (int i = 0; i < 100; ++i)
        delivery.post(double(100 - i), [&ran, i] { ran.push_back(i); });
    delivery.drain();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(ran[std::size_t(i)], i);
}
