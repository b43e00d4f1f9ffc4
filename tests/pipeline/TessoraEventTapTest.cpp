#include "pipeline/TessoraEventTap.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimTextField.h"
#include "support/CaptureLogSink.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// Counts the taps made and remembers the masks asked for; can refuse, as the system does
// without permission.
class RecordingTapService : public EventTapService {
public:
    explicit RecordingTapService(EventTapService& system) : system_(system) {}
    std::unique_ptr<EventTap> createTap(std::uint64_t mask, Callback callback) override {
        // The mask is noted before the refusal, so a refused attempt counts as well.
        masks.push_back(mask);
        return refuse ? nullptr : system_.createTap(mask, std::move(callback));
    }
    std::vector<std::uint64_t> masks;
    bool refuse = false;

private:
    EventTapService& system_;
};

constexpr std::uint64_t bit(EventType type) { return std::uint64_t{1} << static_cast<std::uint32_t>(type); }

class TessoraEventTapTest : public ::testing::Test {
protected:
    void start() { tap.start({EventType::flagsChanged, EventType::keyDown, EventType::leftMouseDown}); }

    ScopedLogCapture log;
    SimDesktop desktop;
    RecordingTapService service{desktop.tapService()};
    std::vector<KeyboardEvent> handled;
    TessoraEventTap tap{service, [this](KeyboardEvent& event) {
                            handled.push_back(event);
                            return event.keyCode == KeyCode::s ? TapVerdict::drop : TapVerdict::pass;
                        }};
};

TEST_F(TessoraEventTapTest, HandsEventsToTheHandlerAndDropsWhatItMarks) {
    start();
    desktop.typeText("asa");
    EXPECT_EQ(desktop.field().text(), "aa");
    // Three and not six, because start did not ask for key-ups.
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[1].text, "s");
    for (const auto& delivered : desktop.deliveredEvents()) {
        if (delivered.event.type == EventType::keyUp) {
            EXPECT_FALSE(delivered.sawTap) << "key-ups pass untouched";
        }
    }
}

TEST_F(TessoraEventTapTest, StartingTwiceOnlyReEnables) {
    start();
    start();
    // The list has one mask for each createTap call, so a size of 1 after two starts means the
    // second reused the tap.
    EXPECT_EQ(service.masks.size(), 1u);
    EXPECT_EQ(service.masks[0], bit(EventType::flagsChanged) | bit(EventType::keyDown) | bit(EventType::leftMouseDown));
}

TEST_F(TessoraEventTapTest, TypesBeyondTheMaskAreLeftOut) {
    // The mask has bits 0 to 63, and shifting by 64 or more is undefined in C++, so these two
    // types have to be skipped before the shift.
    tap.start({EventType::keyDown, static_cast<EventType>(64), static_cast<EventType>(70)});
    EXPECT_EQ(service.masks.at(0), bit(EventType::keyDown));
}

TEST_F(TessoraEventTapTest, StopThenStartKeepsTheTap) {
    start();
    tap.stop();
    desktop.typeText("a");
    EXPECT_TRUE(handled.empty()) << "a stopped tap sees nothing";
    EXPECT_FALSE(tap.isPortEnabled());
    start();
    EXPECT_EQ(service.masks.size(), 1u);
    desktop.typeText("a");
    EXPECT_EQ(handled.size(), 1u);
}

TEST_F(TessoraEventTapTest, TeardownThenStartMakesANewTap) {
    start();
    // Unlike stop, teardown gives up the port, so the next start has to create a tap and the list
    // of masks grows to 2.
    tap.teardown();
    EXPECT_FALSE(tap.hasPort());
    desktop.typeText("a");
    EXPECT_TRUE(handled.empty());
    start();
    EXPECT_EQ(service.masks.size(), 2u);
    desktop.typeText("a");
    EXPECT_EQ(handled.size(), 1u) << "one tap, one call per event";
}

TEST_F(TessoraEventTapTest, WithoutPermissionThereIsNoTap) {
    service.refuse = true;
    start();
    EXPECT_FALSE(tap.hasPort());
    EXPECT_TRUE(log.sink().contains("event tap: could not watch the keyboard (held by another program?)"));
    // The handler would drop an S, so its arrival in the field shows that no tap is in the way.
    desktop.typeText("s");
    EXPECT_EQ(desktop.field().text(), "s");
    service.refuse = false;
    start();
    EXPECT_TRUE(tap.isPortEnabled()) << "a later start tries again";
}

}  // namespace
}  // namespace tessora
