/*
 * Checks on a virtual clock that scheduled work is tied to the handle returned for it: dropping,
 * replacing or leaving the scope of the handle cancels the work.
 */
#include "support/ScheduledTask.h"

#include "support/VirtualTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessora {
namespace {

TEST(ScheduledTaskTest, WorkRunsOnlyWhileItsHandleLasts) {
    VirtualTime time;
    std::vector<const char*> ran;
    ScheduledTask kept = time.runAfter(1, [&] { ran.push_back("kept"); });
    ScheduledTask dropped = time.runAfter(1, [&] { ran.push_back("dropped"); });
    ScheduledTask replaced = time.runAfter(1, [&] { ran.push_back("replaced"); });
    // Assigning over a held handle cancels its old work, so the task due at 1 never runs and the
    // one due at 2 does.
    replaced = time.runAfter(2, [&] { ran.push_back("replacement"); });
    dropped.reset();
    { ScheduledTask gone = time.runAfter(1, [&] { ran.push_back("gone"); }); }

    time.advance(3);
    EXPECT_EQ(ran, (std::vector<const char*>{"kept", "replacement"}));
    EXPECT_TRUE(kept) << "a handle whose work has run is still held";
    EXPECT_FALSE(dropped);
}

TEST(ScheduledTaskTest, ARepeatingTimerStopsWithItsHandle) {
    VirtualTime time;
    int ticks = 0;
    ScheduledTask timer = time.runEvery(1, [&] { ++ticks; });
    EXPECT_TRUE(timer);
    time.advance(3);
    // A move hands the timer over without stopping it: 3 ticks before and 2 after make the 5
    // expected below.
    ScheduledTask moved = std::move(timer);
    time.advance(2);
    moved.reset();
    time.advance(5);

    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(time.pendingTasks(), 0u) << "the timer is gone from the queue";
}

}  // namespace
}  // namespace tessora
