/*
 * Turns framework events into the program's keyboard events and puts them to the one current tap.
 * Real keys arrive through the watchers, and a drop verdict filters them; the program's own events
 * enter through passBack and take the same last step. Input method switches and field changes are
 * only reported. The handlers share the held modifier flags, which each translated key refreshes
 * and the other events borrow, and the set of dropped keycodes, which ties a release to its press.
 */
#include "platform/fcitx5/Fcitx5EventRouter.h"

#include "platform/KeyCodes.h"
#include "platform/fcitx5/Fcitx5Guard.h"
#include "platform/fcitx5/Fcitx5InputSources.h"
#include "platform/fcitx5/Fcitx5KeyMapping.h"
#include "platform/xkb/XkbKeyCodes.h"
#include "support/Clock.h"
#include "support/MainQueue.h"

#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>


namespace tessora {

namespace {

// A password field's own switch to its layout is the framework's; every other is the user's.
bool isUsersSwitch(fcitx::InputMethodSwitchedReason reason) {
    return reason != fcitx::InputMethodSwitchedReason::CapabilityChanged;
}

}  // namespace

Fcitx5EventRouter::Fcitx5EventRouter(fcitx::Instance& instance, MainQueue& queue, const Clock& clock,
                                     const Fcitx5InputSources& sources)
    : instance_(instance), queue_(queue), clock_(clock), sources_(sources) {
    watch(fcitx::EventType::InputContextKeyEvent, fcitx::EventWatcherPhase::PreInputMethod,
          [this](fcitx::Event& event) { keyEvent(static_cast<fcitx::KeyEvent&>(event)); });
    watch(fcitx::EventType::InputContextSwitchInputMethod, fcitx::EventWatcherPhase::Default,
          [this](fcitx::Event& event) { inputMethodSwitched(event); });
    for (const auto type : {fcitx::EventType::InputContextFocusIn, fcitx::EventType::InputContextFocusOut,
                            fcitx::EventType::InputContextReset}) {
        watch(type, fcitx::EventWatcherPhase::Default, [this](fcitx::Event& event) { fieldChanged(event); });
    }
}

template <typename Handler>
void Fcitx5EventRouter::watch(fcitx::EventType type, fcitx::EventWatcherPhase phase, Handler handler) {
    // The framework calls a handler only while its returned entry exists, so the entries are kept
    // as long as the router.
    watchers_.push_back(instance_.watchEvent(type, phase, [handler](fcitx::Event& event) {
        runGuarded("an event handler", [&] { handler(event); });
    }));
}

std::unique_ptr<EventTap> Fcitx5EventRouter::createTap(std::uint64_t eventMask, Callback callback) {
    if (!callback) return nullptr;
    // Only one tap is live at a time: the former one is switched off through the state it shares
    // with its owner.
    if (tap_) tap_->valid = tap_->enabled = false;
    tap_ = std::make_shared<SharedEventTap::State>(SharedEventTap::State{eventMask, std::move(callback)});
    return std::make_unique<SharedEventTap>(tap_);
}

bool Fcitx5EventRouter::passBack(KeyboardEvent event) {
    if (event.marker != fenceMarker) return deliver(event) == TapVerdict::pass;
    // The event is captured by value, as the caller's is gone by the time the task runs. The false
    // returned below means only that there is nothing to type now; the verdict of the later
    // delivery is not used.
    queue_.post([this, event]() mutable { deliver(event); });
    return false;
}

void Fcitx5EventRouter::keyEvent(fcitx::KeyEvent& event) {
    if (isLeftAlone(event.inputContext())) return;
    const int code = event.rawKey().code();
    // The release of a dropped press is swallowed without asking the tap, so the input method
    // never gets a release whose press it did not see.
    if (event.isRelease() && droppedKeys_.erase(code) > 0) {
        event.filterAndAccept();
        return;
    }
    auto keyboardEvent = eventOf(event);
    // A key with no translation, such as a modifier's auto-repeat, goes on to the input method
    // without the tap being asked.
    if (!keyboardEvent || deliver(*keyboardEvent) == TapVerdict::pass) {
        // A release that never came (focus gone meanwhile) must not swallow a later one.
        droppedKeys_.erase(code);
        return;
    }
    event.filterAndAccept();
    // Repeats of a held key add the same code again, which leaves one entry for its single release
    // to remove.
    if (!event.isRelease()) droppedKeys_.insert(code);
}

std::optional<KeyboardEvent> Fcitx5EventRouter::eventOf(const fcitx::KeyEvent& event) {
    const fcitx::Key& key = event.rawKey();
    const auto keyCode = XkbKeyCodes::fromXkb(static_cast<std::uint32_t>(key.code()));
    if (!keyCode) return std::nullopt;
    const bool modifier = Fcitx5KeyMapping::modifierFlagOf(key.sym()).has_value();
    if (modifier && key.states().test(fcitx::KeyState::Repeat)) return std::nullopt;
    KeyboardEvent keyboardEvent;
    keyboardEvent.keyCode = *keyCode;
    keyboardEvent.timestamp = now();
    if (modifier) {
        // A modifier counts with its own press or release already applied; an ordinary key below
        // takes the states it arrived with.
        heldFlags_ = Fcitx5KeyMapping::flagsAfter(key, event.isRelease());
        keyboardEvent.type = EventType::flagsChanged;
        keyboardEvent.flags = heldFlags_;
        return keyboardEvent;
    }
    // Taken afresh from each ordinary key, so a modifier change that was missed while another
    // window had the focus is put right here.
    heldFlags_ = Fcitx5KeyMapping::flagsOf(key.states());
    keyboardEvent.type = event.isRelease() ? EventType::keyUp : EventType::keyDown;
    keyboardEvent.flags = heldFlags_;
    // Only the flags that choose a character level take part, so a shortcut's key still carries
    // its letter. The text is empty when the current source has no key layout.
    keyboardEvent.text =
        sources_.translateInCurrent(*keyCode, heldFlags_ & EventFlag::characterLevels).value_or(std::string());
    return keyboardEvent;
}

void Fcitx5EventRouter::inputMethodSwitched(fcitx::Event& event) {
    const auto& switched = static_cast<fcitx::InputContextSwitchInputMethodEvent&>(event);
    if (sources_.isSelecting() || !isUsersSwitch(switched.reason()) || isLeftAlone(switched.inputContext())) return;
    KeyboardEvent change;
    change.type = EventType::flagsChanged;
    // The held modifiers stay in the flags, so the switch does not look like their release.
    change.flags = heldFlags_ | EventFlag::layoutSwitch;
    change.timestamp = now();
    deliver(change);
}

void Fcitx5EventRouter::fieldChanged(fcitx::Event& event) {
    if (isLeftAlone(static_cast<fcitx::InputContextEvent&>(event).inputContext())) return;
    KeyboardEvent click;
    click.type = EventType::leftMouseDown;
    click.flags = heldFlags_;
    click.timestamp = now();
    // The verdict is not used: a focus change or reset is reported, never held back.
    deliver(click);
}

// With no tap, or one that does not watch this type, the event passes. The local pointer also
// keeps the callback alive while it runs.
TapVerdict Fcitx5EventRouter::deliver(KeyboardEvent& event) {
    const auto tap = tap_;  // the callback may replace the tap
    if (!tap || !tap->watches(event.type)) return TapVerdict::pass;
    return tap->callback(event);
}

// The program's clock: how fast keys come is how fast they reach the framework.
std::uint64_t Fcitx5EventRouter::now() const { return static_cast<std::uint64_t>(clock_.now() * 1e9); }

bool Fcitx5EventRouter::isLeftAlone(const fcitx::InputContext* field) {
    return field == nullptr || std::string_view(field->frontend()) == "xim";
}

}  // namespace tessora
