#pragma once

#include "platform/KeyboardEvent.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace tessora {

class SimApplications;
class SimEventRouter;
class SimKeyboard;
class VirtualTime;

// The person at the keyboard and mouse. Each action puts its events in the desktop's
// queue and then lets the main queue run what is ready, so the program's tap has had its
// say by the time the action returns: people type slower than the program reacts.
class SimUser {
public:
    // What a quick typist leaves between keys when nothing else lets time pass: a person's
    // pace, which no machine's burst of keys is mistaken for.
    static constexpr double typingPace = 0.03;

    SimUser(VirtualTime& time, SimKeyboard& keyboard, SimEventRouter& events, SimApplications& applications)
        : time_(time), keyboard_(keyboard), events_(events), applications_(applications) {}

    void pressKey(std::uint16_t keyCode, std::uint64_t flags);
    // The keys that type the text in the current layout, or as the key caps of this
    // layout show it, whatever layout is current.
    bool typeText(std::string_view text, std::optional<std::string_view> keysLayout = std::nullopt);
    void pressModifier(std::uint16_t keyCode);
    void releaseModifier(std::uint16_t keyCode);
    void click(std::optional<std::size_t> caret);
    bool clickApplication(std::string_view id);

private:
    struct Press {
        std::uint16_t keyCode = 0;
        std::uint64_t flags = 0;
    };

    std::optional<Press> pressFor(std::string_view character, std::optional<std::string_view> keysLayout) const;
    KeyboardEvent event(EventType type, std::uint16_t keyCode, std::uint64_t flags) const;
    void waitForPace();
    void holdKey(std::uint16_t keyCode, bool down);
    void clickWith(std::int64_t targetPid, std::function<void(bool dropped)> settled);
    void act(KeyboardEvent event, std::function<void(bool dropped)> settled = {});

    VirtualTime& time_;
    SimKeyboard& keyboard_;
    SimEventRouter& events_;
    SimApplications& applications_;
    std::optional<double> lastKeyAt_;
};

}  // namespace tessora
