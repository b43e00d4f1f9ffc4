/*
 * Checks how millisecond X server stamps are placed on the nanosecond clock that each event is
 * read by. The first call ties the two clocks together, so each test uses a new clock and its
 * calls depend on their order.
 */
#include "platform/x11/X11ServerClock.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

constexpr std::uint64_t ms = 1'000'000;
constexpr std::uint64_t start = 5'000'000 * ms;

// Keys pressed 5 ms apart and read in one go, 50 ms late, keep their 5 ms.
TEST(X11ServerClock, KeysReadLateKeepTheGapsTheServerStampedThem) {
    X11ServerClock clock;
    EXPECT_EQ(clock.timestampOf(1000, start), start);
    EXPECT_EQ(clock.timestampOf(1005, start + 55 * ms), start + 5 * ms);
    EXPECT_EQ(clock.timestampOf(1010, start + 55 * ms), start + 10 * ms);
    EXPECT_EQ(clock.timestampOf(1200, start + 200 * ms), start + 200 * ms);
}

TEST(X11ServerClock, AStampIsNeverLaterThanItsReading) {
    X11ServerClock clock;
    EXPECT_EQ(clock.timestampOf(1000, start + 30 * ms), start + 30 * ms);
    // This reading falls 20 ms short of the first pairing's start + 40 ms, so the pairing moves
    // and the next stamp counts from here.
    EXPECT_EQ(clock.timestampOf(1010, start + 20 * ms), start + 20 * ms) << "read sooner after its press than the first";
    EXPECT_EQ(clock.timestampOf(1020, start + 40 * ms), start + 30 * ms);
}

TEST(X11ServerClock, AServerClockThatWrapsIsFollowed) {
    X11ServerClock clock;
    EXPECT_EQ(clock.timestampOf(4'294'967'000UL, start), start);
    // 296 ms to the 32-bit wrap plus 4 after it make 300.
    EXPECT_EQ(clock.timestampOf(4, start + 300 * ms), start + 300 * ms);
    EXPECT_EQ(clock.timestampOf(9, start + 306 * ms), start + 305 * ms);
}

}  // namespace
}  // namespace tessora
