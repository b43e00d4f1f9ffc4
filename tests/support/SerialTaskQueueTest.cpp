/*
 * Checks a queue that runs posted tasks one after another on a thread of its own. Tasks leave
 * their marks in locals captured by reference, and a test reads them after waitUntilIdle or after
 * the queue is destroyed. The two differ for delayed tasks, which neither of them waits for.
 */
#include "support/SerialTaskQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace tessora {
namespace {

TEST(SerialTaskQueueTest, RunsTasksInOrderOnOneOtherThread) {
    SerialTaskQueue queue("test-queue");
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 100; ++i) {
        // i is captured by value because the loop has moved on by the time the task runs.
        queue.post([&, i] {
            std::lock_guard guard(mutex);
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    queue.waitUntilIdle();
    std::lock_guard guard(mutex);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    for (const auto& id : threads) {
        EXPECT_EQ(id, threads.front());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(SerialTaskQueueTest, WaitWithNothingPostedReturns) {
    SerialTaskQueue queue("test-queue");
    queue.waitUntilIdle();
}

// There is no wait here: the destructor itself has to run all 50 tasks. The counter is declared
// outside the block so that it outlives them.
TEST(SerialTaskQueueTest, DestructionRunsWhatIsQueued) {
    std::atomic<int> ran = 0;
    {
        SerialTaskQueue queue("test-queue");
        for (int i = 0; i < 50; ++i) {
            queue.post([&] {
                std::this_thread::yield();
                ++ran;
            });
        }
    }
    EXPECT_EQ(ran, 50);
}

// The exception must be caught on the queue's thread; one that escaped a thread would end the
// process.
TEST(SerialTaskQueueTest, AThrowingTaskDoesNotStopTheQueue) {
    SerialTaskQueue queue("test-queue");
    std::atomic<bool> ran = false;
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ran = true; });
    queue.waitUntilIdle();
    EXPECT_TRUE(ran);
}

// A write that failed is tried again later on its store's queue; an orderly end or a lost
// display hurries it, and a queue that ends drops the retries no one hurried.
TEST(SerialTaskQueueTest, ADelayedTaskWaitsItsTimeUnlessHurried) {
    std::atomic<int> ran = 0;
    {
        SerialTaskQueue queue("test-queue");
        // The tasks add 1, 10 and 100, so the sum tells which have run: 111 means each ran exactly
        // once.
        queue.postAfter(std::chrono::milliseconds(20), [&] { ran += 1; });
        queue.postAfter(std::chrono::hours(1), [&] { ran += 10; });
        queue.postAfter(std::chrono::hours(2), [&] { ran += 100; });
        // Returns although tasks are still waiting for their time; otherwise this line would take
        // two hours.
        queue.waitUntilIdle();
        // Polls for up to 500 times 10 ms, about five seconds, so a slow machine does not fail the
        // test.
        for (int i = 0; i < 500 && ran == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(ran, 1) << "the short delay has run, the long ones wait";
        queue.hurryDelayed();
        queue.waitUntilIdle();
        EXPECT_EQ(ran, 111);
        // Had the destructor run this one, the sum would be 1111.
        queue.postAfter(std::chrono::hours(1), [&] { ran += 1000; });
    }
    EXPECT_EQ(ran, 111) << "destruction drops what waits for its time";
}

}  // namespace
}  // namespace tessora
