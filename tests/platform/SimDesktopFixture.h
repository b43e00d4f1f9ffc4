#pragma once

#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"
#include "support/FalseWarnings.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessora {

constexpr std::uint64_t maskOf(EventType type) { return std::uint64_t{1} << static_cast<std::uint32_t>(type); }

// A desktop on US and Russian layouts with a way to put a recording tap in front of it.
class SimDesktopFixture : public testing::Test {
protected:
    // What the program's tap watches: key-ups are not among them.
    static constexpr std::uint64_t programMask =
        maskOf(EventType::keyDown) | maskOf(EventType::flagsChanged) | maskOf(EventType::leftMouseDown);
    static constexpr std::int64_t marker = 0x5445535453;

    using Decide = std::function<TapVerdict(KeyboardEvent& event)>;

    // The tap notes each event its callback gets, then lets decide answer (pass without one).
    void installTap(Decide decide = {}, std::uint64_t mask = programMask) {
        tap = desktop.tapService().createTap(mask, [this, decide](KeyboardEvent& event) {
            seen.push_back(event);
            return decide ? decide(event) : TapVerdict::pass;
        });
        ASSERT_NE(tap, nullptr);
    }

    // Posts a key press the way the program types a character: key 0 carrying the text.
    void postText(const std::string& text) { postPress(0, 0, text); }

    void postPress(std::uint16_t keyCode, std::uint64_t flags, const std::string& text = {}) {
        for (const bool down : {true, false}) {
            auto event = desktop.poster().createKeyEvent(keyCode, down);
            ASSERT_TRUE(event.has_value());
            event->flags = flags;
            event->text = text;
            event->marker = marker;
            desktop.poster().post(*event);
        }
    }

    // The delivered events in order, one word each: D key-down, U key-up, F flags-changed,
    // M mouse-down, then the text or #key code, then /tap when the tap saw it and /drop
    // when it dropped it.
    std::string trace() const {
        std::string out;
        for (const auto& delivered : desktop.deliveredEvents()) {
            const KeyboardEvent& event = delivered.event;
            out += out.empty() ? "" : " ";
            out += letter(event.type);
            TESSORA_GCC12_FALSE_RESTRICT_BEGIN
            out += event.text.empty() ? "#" + std::to_string(event.keyCode) : event.text;
            TESSORA_GCC12_FALSE_RESTRICT_END
            out += delivered.sawTap ? "/tap" : "";
            out += delivered.dropped ? "/drop" : "";
        }
        return out;
    }

    static char letter(EventType type) {
        switch (type) {
            case EventType::keyDown:
                return 'D';
            case EventType::keyUp:
                return 'U';
            case EventType::flagsChanged:
                return 'F';
            case EventType::leftMouseDown:
                return 'M';
            default:
                return '?';
        }
    }

    SimDesktop desktop;
    std::vector<KeyboardEvent> seen;
    std::unique_ptr<EventTap> tap;
};

}  // namespace tessora
