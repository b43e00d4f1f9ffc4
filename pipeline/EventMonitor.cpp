#include "pipeline/EventMonitor.h"

#include "capture/KeystrokeResolver.h"
#include "capture/WordBoundary.h"
#include "pipeline/EventMonitorHandOffs.h"
#include "platform/KeyCodes.h"
#include "support/Logger.h"

#include <utility>
#include <vector>

namespace tessora {

namespace {

const std::vector<EventType> tappedTypes{EventType::flagsChanged, EventType::keyDown, EventType::leftMouseDown,
                                         EventType::rightMouseDown, EventType::otherMouseDown};

bool isMouseDown(EventType type) {
    return type == EventType::leftMouseDown || type == EventType::rightMouseDown || type == EventType::otherMouseDown;
}

void logUnhandled(EventType type) {
    logger().debug("event type={} (unhandled)", static_cast<std::uint32_t>(type));
}

// What a key of the user's did in the field it went to.
UserInput inputOf(const KeyboardEvent& event, const std::optional<std::string>& character, bool endsWord) {
    if (event.keyCode == KeyCode::backspace) {
        const auto modifiers = event.flags & EventFlag::shortcuts;
        if (modifiers == 0) return UserInput::erase;
        return modifiers == EventFlag::control ? UserInput::eraseWord : UserInput::elsewhere;
    }
    const bool types = TypedWordBuffer::readsText(event) && character && !character->empty();
    return endsWord || types ? UserInput::typing : UserInput::elsewhere;
}

}  // namespace

EventMonitor::EventMonitor(Collaborators collaborators)
    : chosenTrigger_(std::move(collaborators.chosenTrigger)),
      shortcutKeyDetector_(chosenTrigger_()),
      resolver_(collaborators.resolver),
      // The tap goes with the monitor, and its callbacks with it.
      tap_(collaborators.tapService, [this](KeyboardEvent& event) { return handle(event); }),
      hold_({collaborators.poster, collaborators.queue, collaborators.resolver, *this}) {}

void EventMonitor::start() {
    logger().info("Starting event monitor");
    tap_.start(tappedTypes);
}

void EventMonitor::stop() {
    logger().info("Stopping event monitor");
    if (tap_.hasPort()) tap_.stop();
}

void EventMonitor::rebuildTrigger() {
    shortcutKeyDetector_ = chosenTrigger_();
    logger().info("event monitor: rebuilt shortcut trigger");
}

TapVerdict EventMonitor::handle(KeyboardEvent& event) {
    if (event.marker == fenceMarker) {
        hold_.fenceArrived();
        return TapVerdict::drop;
    }
    if (event.marker == syntheticMarker || isPaused_) return TapVerdict::pass;
    if (event.type == EventType::keyDown) pace_.noteKeyDown(event.timestamp);
    if (hold_.take(event, pace_.isBurst())) return TapVerdict::drop;
    return route(event);
}

// A held key the hold types again is read as the user's once more, in the layout switched to.
TapVerdict EventMonitor::routeAgain(KeyboardEvent& event) {
    if (isPaused_) return TapVerdict::pass;
    routingHeldKey_ = true;
    const TapVerdict verdict = route(event);
    routingHeldKey_ = false;
    return verdict;
}

void EventMonitor::passOver(const KeyboardEvent& event, const std::optional<std::string>& character) {
    wordBuffer_.passOver(event, character);
}

void EventMonitor::editBegan(std::string_view reason) {
    if (!reason.empty()) wordBuffer_.reset(reason);
}

void EventMonitor::gaveUp() { otherInput(UserInput::elsewhere); }

TapVerdict EventMonitor::route(KeyboardEvent& event) {
    if (typingIsSecret()) return TapVerdict::pass;
    if (isMouseDown(event.type)) {
        routeMouseDown(event);
        return TapVerdict::pass;
    }
    capsLockOn_ = (event.flags & EventFlag::capsLock) != 0;
    if (event.type == EventType::keyDown) return routeKeyDown(event);
    if (event.type == EventType::flagsChanged) {
        if (shortcutKeyDetector_->handleFlagsChanged(event.flags)) runHotkey();
        if (event.flags & EventFlag::layoutSwitch) handSwitch();
        return TapVerdict::pass;
    }
    logUnhandled(event.type);
    return TapVerdict::pass;
}

void EventMonitor::routeMouseDown(KeyboardEvent& event) {
    wordBuffer_.handle(event, event.type);
    otherInput(UserInput::elsewhere);
}

void EventMonitor::otherInput(UserInput input) {
    shortcutKeyDetector_->noteOtherInput();
    if (handOffs_) handOffs_->otherInputHandOff(input);
}

// The user switched the layout with the keymap's own chord: the word under way is typed in
// two layouts now, and the last edit is no longer the last thing the user did.
void EventMonitor::handSwitch() { forgetTyping("layout switched by hand", UserInput::layoutSwitch); }

// Under secure input every key is someone's secret: it passes unread, and whatever was
// typed before it or under it is gone for conversion, learning and undo once it starts and
// once it ends.
bool EventMonitor::typingIsSecret() {
    const bool secret = handOffs_ && handOffs_->isInputSecret();
    if (secret != typingWasSecret_) {
        typingWasSecret_ = secret;
        forgetTyping(secret ? "secure input engaged" : "secure input released", UserInput::elsewhere);
    }
    return secret;
}

void EventMonitor::forgetTyping(std::string_view reason, UserInput input) {
    wordBuffer_.reset(reason);
    otherInput(input);
}

TapVerdict EventMonitor::routeKeyDown(KeyboardEvent& event) {
    if (event.flags & EventFlag::layoutSwitch) {
        handSwitch();
        return TapVerdict::pass;
    }
    if (shortcutKeyDetector_->handleKeyDown(event.keyCode, event.flags)) {
        runHotkey();
        return TapVerdict::pass;
    }
    const std::optional<std::string> character = read(event);
    if (pace_.isBurst()) {
        // What a machine types is no one's word to fix, nor part of one.
        wordBuffer_.passOver(event, character);
        otherInput(UserInput::elsewhere);
        return TapVerdict::pass;
    }
    const auto boundary = wordBuffer_.boundaryOf(event, character);
    // Return ends the word and its run; what it finishes is taken before.
    std::optional<FinishedWord> typed;
    if (boundary) typed = wordBuffer_.finishedAt(*boundary, event.timestamp);
    const bool otherApplication = event.targetPid != wordBuffer_.lastTargetPid();
    wordBuffer_.handle(event, EventType::keyDown, character);
    otherInput(otherApplication ? UserInput::elsewhere : inputOf(event, character, boundary.has_value()));
    if (!boundary || !handOffs_) return TapVerdict::pass;
    if (!handOffs_->mayKeepWord()) wordBuffer_.keepOutOfRun();
    auto edit = handOffs_->wordHandOff(std::move(*typed));
    if (!edit) return TapVerdict::pass;
    runEdit(std::move(*edit));
    return TapVerdict::drop;
}

// Every key-down is read here, once: while held keys are typed again after a switch, in
// the layout switched to, and the key then types that layout's character.
std::optional<std::string> EventMonitor::read(KeyboardEvent& event) {
    if (routingHeldKey_) return hold_.readAgain(event);
    if (!TypedWordBuffer::readsText(event)) return std::nullopt;
    return resolver_.resolve(event);
}

void EventMonitor::runHotkey() {
    if (!handOffs_) return;
    auto action = handOffs_->hotkeyHandOff(wordBuffer_);
    if (!action) return;
    if (action->change) wordBuffer_.apply(*action->change);
    runEdit(std::move(action->edit));
}

void EventMonitor::runEdit(WordEdit edit) { hold_.run(std::move(edit)); }

}  // namespace tessora
