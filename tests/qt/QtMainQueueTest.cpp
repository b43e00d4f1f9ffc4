/*
 * Drives the main-thread task queue with a real Qt event loop and checks its order, delays,
 * timers, posting from other threads and blocking sleep. A test queues work, spins the loop until
 * a condition holds, then compares what the tasks recorded.
 */
#include "platform/qt/QtMainQueue.h"

#include "tests/qt/QtSession.h"
#include "tests/qtloop/QtEventLoop.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace tessora::test {
namespace {

class QtMainQueueTest : public ::testing::Test {
protected:
    // Notes the task's name and how long after the start it ran.
    MainQueue::Task note(std::string name) {
        return [this, name = std::move(name)] {
            ran.push_back(name);
            ranAt[name] = queue.now() - start;
        };
    }

    QtMainQueue queue;
    // Has to follow queue, because members are initialised in declaration order and this one reads
    // its clock.
    double start = queue.now();
    std::vector<std::string> ran;
    std::map<std::string, double> ranAt;
};

TEST_F(QtMainQueueTest, TasksRunInTheOrderTheyBecomeDueAndNeverEarly) {
    // Posted first though due last, so running in order of posting would fail.
    queue.postAfter(0.1, note("late"));
    queue.postAfter(0.05, note("soon"));
    queue.post([this] {
        // Calls the note at once, inside this task, instead of posting it.
        note("first")();
        // Posted while first runs, when second and no delay are already waiting, so it comes after
        // both.
        queue.post(note("posted by first"));
    });
    queue.post(note("second"));
    queue.postAfter(0, note("no delay"));
    ASSERT_TRUE(QtEventLoop::runUntil([&] { return ran.size() == 6; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "no delay", "posted by first", "soon", "late"}));
    EXPECT_GE(ranAt["soon"], 0.05);
    EXPECT_GE(ranAt["late"], 0.1);
}

TEST_F(QtMainQueueTest, RepeatingTimersRunUntilCancelledAndIdsAreNeverReused) {
    int ticks = 0;
    int otherTicks = 0;
    // Declared before the call because the callback cancels its own timer through this variable.
    MainQueue::TimerId id = 0;
    id = queue.scheduleRepeating(0.005, [&] {
        if (++ticks == 3) queue.cancelTimer(id);
    });
    const auto other = queue.scheduleRepeating(0.005, [&] { ++otherTicks; });
    queue.cancelTimer(987654);  // unknown: ignored
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, other);
    // With the same period, eight runs of this timer leave the other one time to pass three if its
    // cancelling had failed.
    ASSERT_TRUE(QtEventLoop::runUntil([&] { return otherTicks >= 8; }));
    EXPECT_EQ(ticks, 3);
    queue.cancelTimer(other);
    queue.cancelTimer(other);  // already cancelled: ignored
    const int stoppedAt = otherTicks;
    // Created after both others were cancelled, when a freed id could show up again.
    const auto next = queue.scheduleRepeating(0.005, [] {});
    EXPECT_NE(next, id);
    EXPECT_NE(next, other);
    // 30 ms has room for six more runs at 5 ms, so a timer still alive would change otherTicks.
    QtEventLoop::runFor(0.03);
    EXPECT_EQ(otherTicks, stoppedAt);
    EXPECT_GE(queue.now() - start, 8 * 0.005) << "eight runs of a 5 ms timer take 40 ms at least";
}

TEST_F(QtMainQueueTest, TasksPostedFromOtherThreadsRunOnTheMainThreadInTheirOrder) {
    constexpr int count = 200;
    std::vector<int> seen;
    // Atomic because a task on the wrong thread would write it from there.
    std::atomic<bool> offMainThread = false;
    auto poster = [&](int first) {
        for (int i = first; i < first + count; ++i) {
            queue.post([&, i] {
                offMainThread = offMainThread || QThread::currentThread() != QCoreApplication::instance()->thread();
                seen.push_back(i);
            });
        }
    };
    // The value tells the poster: 0 to 199 come from a, 1000 to 1199 from b.
    std::thread a(poster, 0);
    std::thread b(poster, 1000);
    a.join();
    b.join();
    ASSERT_TRUE(QtEventLoop::runUntil([&] { return seen.size() == 2 * count; }));
    EXPECT_FALSE(offMainThread);
    std::vector<int> fromA;
    std::vector<int> fromB;
    // How the two threads interleave is not fixed, so the order is checked within each one.
    for (const int i : seen) (i < 1000 ? fromA : fromB).push_back(i);
    EXPECT_TRUE(std::is_sorted(fromA.begin(), fromA.end()));
    EXPECT_TRUE(std::is_sorted(fromB.begin(), fromB.end()));
}

// The program blocks the main thread in the middle of a task (a key held, a clipboard
// wait): tasks due meanwhile wait for the loop.
TEST_F(QtMainQueueTest, SleepWaitsTheTimeAskedWithoutRunningTasks) {
    double slept = 0;
    queue.post([&] {
        queue.post(note("due during the sleep"));
        queue.postAfter(0.005, note("due later during the sleep"));
        const double before = queue.now();
        // 30 ms outlasts the 5 ms delay, so both tasks are due before sleep returns and would come
        // first if it ran them.
        queue.sleep(0.03);
        slept = queue.now() - before;
        note("after the sleep")();
    });
    ASSERT_TRUE(QtEventLoop::runUntil([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"after the sleep", "due during the sleep", "due later during the sleep"}));
    EXPECT_GE(slept, 0.03);

    double sleptElsewhere = 0;
    // sleep has to work off the main thread too; the join lets the result be read afterwards.
    std::thread([&] {
        const double before = queue.now();
        queue.sleep(0.02);
        sleptElsewhere = queue.now() - before;
    }).join();
    EXPECT_GE(sleptElsewhere, 0.02);
}

}  // namespace
}  // namespace tessora::test
