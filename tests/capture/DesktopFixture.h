#pragma once

#include "support/CaptureLogSink.h"
#include "testing/DesktopKeyboard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace tessora {

// A simulated desktop with the program's keyboard side wired to it, and a tap that hands
// every key-down, flags-change and mouse-down to onEvent (and keeps the key-downs).
class DesktopFixture : public ::testing::Test {
protected:
    explicit DesktopFixture(std::vector<std::string> layouts = {"us", "ru"}) : desktop(layouts) {
        const std::uint64_t mask = (1ull << static_cast<int>(EventType::keyDown)) |
                                   (1ull << static_cast<int>(EventType::flagsChanged)) |
                                   (1ull << static_cast<int>(EventType::leftMouseDown));
        tap = desktop.tapService().createTap(mask, [this](KeyboardEvent& event) {
            if (event.type == EventType::keyDown) keyDowns.push_back(event);
            return onEvent ? onEvent(event) : TapVerdict::pass;
        });
        tap->setEnabled(true);
    }

    const KeyboardEvent& lastKeyDown() const { return keyDowns.back(); }
    void makeCurrent(std::string_view id) { desktop.inputSources().makeCurrent(*desktop.inputSources().find(id)); }

    ScopedLogCapture log;
    SimDesktop desktop;
    DesktopKeyboard keyboard{desktop};
    std::function<TapVerdict(KeyboardEvent&)> onEvent;
    std::vector<KeyboardEvent> keyDowns;
    std::unique_ptr<EventTap> tap;
};

}  // namespace tessora
