#pragma once

#include "platform/EventTapService.h"
#include "platform/SharedEventTap.h"

#include <fcitx-utils/handlertable.h>
#include <fcitx/instance.h>

#include <memory>
#include <set>
#include <vector>

namespace tessora {

class Clock;
class Fcitx5InputSources;
class MainQueue;

// Hands the program's tap every key of every text field before the input method sees it,
// as the program's events: a modifier as a change of flags, any other key as a key-down
// (with what it types in the current layout) or a key-up. A dropped key never reaches the
// input method or the field, nor does its release. A switch of input method the program
// did not make is the user's own layout switch; a field that gains focus or is reset (a
// click moves its caret) is other input, as a click is. Fields on the X input method
// protocol are left alone: it reorders what the framework sends back, so no edit of
// theirs would hold.
class Fcitx5EventRouter : public EventTapService {
public:
    // Everything must outlive the router.
    Fcitx5EventRouter(fcitx::Instance& instance, MainQueue& queue, const Clock& clock,
                      const Fcitx5InputSources& sources);

    std::unique_ptr<EventTap> createTap(std::uint64_t eventMask, Callback callback) override;
    // One of the program's own events, which comes back through the tap: a fence on a
    // later turn, once everything posted before it is in the field; the rest at once.
    // True when the tap let it through.
    bool passBack(KeyboardEvent event);

private:
    void keyEvent(fcitx::KeyEvent& event);
    void inputMethodSwitched(fcitx::Event& event);
    void fieldChanged(fcitx::Event& event);
    std::optional<KeyboardEvent> eventOf(const fcitx::KeyEvent& event);
    TapVerdict deliver(KeyboardEvent& event);
    std::uint64_t now() const;
    static bool isLeftAlone(const fcitx::InputContext* field);
    template <typename Handler>
    void watch(fcitx::EventType type, fcitx::EventWatcherPhase phase, Handler handler);

    fcitx::Instance& instance_;
    MainQueue& queue_;
    const Clock& clock_;
    const Fcitx5InputSources& sources_;
    std::shared_ptr<SharedEventTap::State> tap_;
    std::vector<std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>>> watchers_;
    std::set<int> droppedKeys_;  // keycodes whose press the tap dropped, until their release
    std::uint64_t heldFlags_ = 0;  // the modifiers held, as the last key reported them
};

}  // namespace tessora
