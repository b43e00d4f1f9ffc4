/*
 * Checks the virtual clock and main queue that let tests run timed work without waiting. Tasks are
 * queued with a delay or as repeating timers, and then advance(), runReady() or runUntilIdle()
 * decides how far time moves and what runs. The last test checks the real clock.
 */
#include "support/SystemClock.h"
#include "support/VirtualTime.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace tessora {
namespace {

class VirtualTimeTest : public ::testing::Test {
protected:
    // A task that notes its name and the moment it ran.
    MainQueue::Task note(std::string name) {
        // Times are noted relative to the fixture's start of 1000, so a task run after one second
        // reads 1.00.
        return [this, name] { ran += fmt::format("{}@{:.2f} ", name, time.now() - 1000.0); };
    }

    VirtualTime time{1000.0};
    std::string ran;
};

TEST_F(VirtualTimeTest, RunsTasksInDueOrderAndQueueOrderWithinAMoment) {
    time.postAfter(1.0, note("c"));
    time.post(note("a"));
    time.postAfter(1.0, note("d"));
    time.postAfter(0.0, note("b"));
    time.postAfter(2.0, note("late"));

    // The due times are 1, 0, 1, 0 and 2 in queue order. The two at 0 run first, then the two at
    // 1, and the one at 2 is still pending at 1.5.
    time.advance(1.5);

    EXPECT_EQ(ran, "a@0.00 b@0.00 c@1.00 d@1.00 ");
    EXPECT_DOUBLE_EQ(time.now(), 1001.5);
    EXPECT_EQ(time.pendingTasks(), 1u);
}

TEST_F(VirtualTimeTest, RunReadyRunsWhatTasksQueueForNowButNothingLater) {
    time.post([&] {
        ran += "first ";
        time.post([&] { ran += "chained "; });
        time.postAfter(0.5, [&] { ran += "later "; });
    });

    // The count includes the task queued by the first one while it ran. The one due in 0.5 waits,
    // as the clock does not move.
    EXPECT_EQ(time.runReady(), 2u);
    EXPECT_EQ(ran, "first chained ");
    EXPECT_EQ(time.runReady(), 0u);
}

TEST_F(VirtualTimeTest, SleepMovesTheClockWithoutRunningAnything) {
    time.postAfter(0.5, note("due"));
    time.sleep(1.0);
    EXPECT_EQ(ran, "");
    EXPECT_DOUBLE_EQ(time.now(), 1001.0);
    EXPECT_EQ(time.runReady(), 1u);
}

TEST_F(VirtualTimeTest, TasksDueByADecimalSumStillRun) {
    time.postAfter(0.6, note("once"));
    int ticks = 0;
    time.scheduleRepeating(0.1, [&] { ++ticks; });
    // Sums of decimals are rounded in binary, so the clock may land a hair short of 0.6 or of the
    // tenth tick, and both must run all the same.
    time.advance(0.3);
    time.advance(0.3);
    EXPECT_EQ(ran, "once@0.60 ");
    time.advance(0.4);
    EXPECT_EQ(ticks, 10);
}

TEST_F(VirtualTimeTest, RepeatingTimerRunsEveryIntervalUntilCancelled) {
    const auto tick = time.scheduleRepeating(0.25, note("t"));
    const auto other = time.scheduleRepeating(1.0, [] {});
    EXPECT_NE(tick, 0u);
    EXPECT_NE(tick, other);

    time.advance(0.5);
    EXPECT_EQ(ran, "t@0.25 t@0.50 ");

    time.cancelTimer(tick);
    // Cancelling twice, or with an unknown id, must leave the other timer alone.
    time.cancelTimer(tick);
    time.cancelTimer(9999);
    time.advance(1.0);
    EXPECT_EQ(ran, "t@0.25 t@0.50 ");
    EXPECT_EQ(time.pendingTasks(), 1u);
}

TEST_F(VirtualTimeTest, TimerCanCancelItselfFromItsOwnTask) {
    int runs = 0;
    MainQueue::TimerId id = 0;
    // The id is known only after the task has been made, so it is captured by reference and read
    // when the task runs.
    id = time.scheduleRepeating(1.0, [&] {
        if (++runs == 3) time.cancelTimer(id);
    });
    time.advance(10.0);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(time.pendingTasks(), 0u);
}

TEST_F(VirtualTimeTest, RunUntilIdleFinishesOneShotWorkWhileTimersTick) {
    int ticks = 0;
    time.scheduleRepeating(1.0, [&] { ++ticks; });
    time.postAfter(2.0, [&] { time.postAfter(3.0, note("second")); });

    // Repeating timers do not count as work to wait for, or this would never finish. The second
    // task is queued at 2 with a delay of 3, so the clock stops at 5.
    EXPECT_TRUE(time.runUntilIdle());
    EXPECT_EQ(ran, "second@5.00 ");
    EXPECT_DOUBLE_EQ(time.now(), 1005.0);
    EXPECT_EQ(ticks, 5);

    EXPECT_TRUE(time.runUntilIdle());
    EXPECT_DOUBLE_EQ(time.now(), 1005.0);
}

TEST_F(VirtualTimeTest, RunUntilIdleStopsAtItsLimit) {
    time.postAfter(100.0, note("far"));
    EXPECT_FALSE(time.runUntilIdle(60.0));
    EXPECT_EQ(ran, "");
    // The clock stops at the limit, 1000 plus 60, and the task due at 1100 stays queued.
    EXPECT_DOUBLE_EQ(time.now(), 1060.0);
    EXPECT_EQ(time.pendingTasks(), 1u);
}

TEST(SystemClock, SleepsAtLeastAsLongAsAsked) {
    SystemClock clock;
    const double start = clock.now();
    clock.sleep(0.02);
    // Only the lower bound is checked, because a real sleep may last longer.
    EXPECT_GE(clock.now() - start, 0.02);
}

}  // namespace
}  // namespace tessora
