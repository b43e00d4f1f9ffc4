/*
 * Checks the simulated event poster, which stamps new key events from a virtual clock and keeps
 * posted ones in a list until it is cleared.
 */
#include "platform/sim/SimEventPoster.h"

#include "support/VirtualTime.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

KeyboardEvent keyEvent(EventType type, std::uint16_t keyCode, std::uint64_t timestamp = 0) {
    KeyboardEvent event;
    event.type = type;
    event.keyCode = keyCode;
    event.timestamp = timestamp;
    return event;
}

TEST(SimEventPosterTest, CreatesBareKeyEventsStampedInNanoseconds) {
    // 1000.25 s is 1'000'250'000'000 ns, and the sleep of 0.01 s adds 10'000'000 to the second
    // stamp.
    VirtualTime time(1000.25);
    SimEventPoster poster(time);
    const auto down = poster.createKeyEvent(3, true);
    time.sleep(0.01);
    const auto up = poster.createKeyEvent(3, false);
    ASSERT_TRUE(down && up);
    EXPECT_EQ(*down, keyEvent(EventType::keyDown, 3, 1'000'250'000'000));
    EXPECT_EQ(*up, keyEvent(EventType::keyUp, 3, 1'000'260'000'000));

    poster.setCreationFails(true);
    EXPECT_EQ(poster.createKeyEvent(3, true), std::nullopt);
}

TEST(SimEventPosterTest, KeepsPostedEventsInOrder) {
    VirtualTime time;
    SimEventPoster poster(time);
    KeyboardEvent event = keyEvent(EventType::keyDown, 3);
    poster.post(event);
    // The same object is changed and posted again. The first entry must still read as a key-down,
    // so the poster has to keep its own copy.
    event.type = EventType::keyUp;
    poster.post(event);
    ASSERT_EQ(poster.posted().size(), 2u);
    EXPECT_EQ(poster.posted()[0], keyEvent(EventType::keyDown, 3));
    EXPECT_EQ(poster.posted()[1], keyEvent(EventType::keyUp, 3));
    poster.clear();
    EXPECT_TRUE(poster.posted().empty());
}

}  // namespace
}  // namespace tessora
