#include "pipeline/EventMonitor.h"

#include "capture/KeystrokeResolver.h"
#include "capture/WordBoundary.h"
#include "pipeline/EventMonitorHandOffs.h"
#include "platform/EventPoster.h"
#include "platform/KeyCodes.h"
#include "support/Logger.h"
#include "support/Unicode.h"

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
    if (event.keyCode == KeyCode::deleteKey) {
        const auto modifiers = event.flags & EventFlag::shortcuts;
        if (modifiers == 0) return UserInput::erase;
        return modifiers == EventFlag::control ? UserInput::eraseWord : UserInput::elsewhere;
    }
    const bool types = TypedWordBuffer::readsText(event) && character && !character->empty();
    return endsWord || types ? UserInput::typing : UserInput::elsewhere;
}

}  // namespace

EventMonitor::EventMonitor(Collaborators collaborators)
    : poster_(collaborators.poster),
      queue_(collaborators.queue),
      chosenTrigger_(std::move(collaborators.chosenTrigger)),
      shortcutKeyDetector_(chosenTrigger_()),
      resolver_(collaborators.resolver),
      // The tap goes with the monitor, and its callbacks with it.
      tap_(collaborators.tapService, [this](KeyboardEvent& event) { return handle(event); }, [this] { tapRevived(); }) {}

void EventMonitor::start() {
    logger().info("Starting event monitor");
    shouldBeRunning_ = true;
    tap_.start(tappedTypes);
    if (!healthCheck_) healthCheck_ = queue_.runEvery(healthCheckPeriod, [this] { checkTapHealth(); });
}

void EventMonitor::stop() {
    logger().info("Stopping event monitor");
    shouldBeRunning_ = false;
    if (tap_.hasPort()) tap_.stop();
}

void EventMonitor::rebuildTrigger() {
    shortcutKeyDetector_ = chosenTrigger_();
    logger().info("event monitor: rebuilt shortcut trigger");
}

TapVerdict EventMonitor::handle(KeyboardEvent& event) {
    if (event.sourceUserData == fenceMarker) {
        fenceArrived();
        return TapVerdict::drop;
    }
    if (event.sourceUserData == syntheticMarker || isPaused_) return TapVerdict::pass;
    if (event.type == EventType::keyDown && !isReplaying_) pace_.noteKeyDown(event.timestamp);
    if (isHoldingInput_ && !isReplaying_) return hold(event);
    return route(event);
}

TapVerdict EventMonitor::hold(KeyboardEvent& event) {
    if (isMouseDown(event.type)) return route(event);
    if (event.type != EventType::keyDown && event.type != EventType::flagsChanged) {
        logUnhandled(event.type);
        return TapVerdict::pass;
    }
    if (lettingThrough_) {
        letThrough(event);
        return TapVerdict::drop;
    }
    heldEvents_.push_back(event);
    if (pace_.isBurst() || heldEvents_.size() >= holdCapacity) giveUpHold();
    return TapVerdict::drop;
}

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
std::optional<std::string> EventMonitor::read(KeyboardEvent& event) const {
    if (isReplaying_) return readAgain(event);
    if (!TypedWordBuffer::readsText(event)) return std::nullopt;
    return resolver_.resolve(event);
}

std::optional<std::string> EventMonitor::readAgain(KeyboardEvent& event) const {
    if (!TypedWordBuffer::readsText(event)) return std::nullopt;
    if (!heldEventsRemapLayout_) return resolver_.resolve(event);
    auto character = resolver_.resolveIn(event, *heldEventsRemapLayout_);
    const bool retargeted = !(event.flags & EventFlag::shortcuts) && Unicode::toUtf16(event.text).size() == 1;
    if (retargeted && character) event.text = *character;
    return character;
}

void EventMonitor::runHotkey() {
    if (!handOffs_) return;
    if (const auto change = handOffs_->hotkeyHandOff(*this)) wordBuffer_.apply(*change);
}

void EventMonitor::runEdit(WordEdit edit) {
    beginHold();
    if (edit.remapLayout) heldEventsRemapLayout_ = std::move(edit.remapLayout);
    pendingEdit_ = std::move(edit);
    queue_.post([this, generation = holdGeneration_] {
        if (generation == holdGeneration_) startEdit();
    });
}

// On the turn after the key that called for it, or at once when the hold gives up sooner.
void EventMonitor::startEdit() {
    if (!pendingEdit_) return;
    WordEdit edit = std::move(*pendingEdit_);
    pendingEdit_.reset();
    finishEdit_ = std::move(edit.finishNow);
    edit.perform([this, generation = holdGeneration_] { editDone(generation); });
    wordBuffer_.reset(edit.reason);
}

// An edit finished at once, or one whose hold the watchdog ended, leaves nothing to release.
void EventMonitor::editDone(std::int64_t generation) {
    if (generation != holdGeneration_ || !retypeInFlight_) return;
    retypeInFlight_ = false;
    finishEdit_ = nullptr;
    releaseHold();
}

void EventMonitor::beginHold() {
    isHoldingInput_ = true;
    retypeInFlight_ = true;
    ++holdGeneration_;
    armWatchdog();
}

void EventMonitor::armWatchdog() {
    holdWatchdog_ = queue_.runAfter(holdWatchdogDelay, [this, generation = holdGeneration_] {
        holdWatchdogFired(generation);
    });
}

void EventMonitor::releaseHold() {
    while (!heldEvents_.empty()) {
        KeyboardEvent event = std::move(heldEvents_.front());
        heldEvents_.pop_front();
        isReplaying_ = true;
        handle(event);
        isReplaying_ = false;
        // A replayed key that started another edit is typed by that edit; the rest waits
        // for its completion.
        if (retypeInFlight_) return;
        const bool handSwitch = (event.flags & EventFlag::layoutSwitch) != 0;
        postMarked(std::move(event));
        // The keys after the user's own switch are typed in the layout it leads to, which
        // is known once it has reached the application.
        if (handSwitch) {
            awaitingHandSwitch_ = true;
            break;
        }
    }
    postFence();
}

// Keys faster than a person types, or more of them than the hold keeps, are no one's words
// to fix: the edit under way is typed to its end at once, so that the text stays whole, and
// every key held goes after it in order, in the layout the edit switched to. Until the last
// of them has passed the tap, the keys that follow go the same way.
void EventMonitor::giveUpHold() {
    logger().notice("event monitor: {} keys held, more or faster than anyone types — letting them through",
                    heldEvents_.size());
    lettingThrough_ = true;
    finishEditNow();
    otherInput(UserInput::elsewhere);
    std::deque<KeyboardEvent> held;
    held.swap(heldEvents_);
    for (KeyboardEvent& event : held) letThrough(event);
    postFence();
}

void EventMonitor::finishEditNow() {
    if (!retypeInFlight_) return;
    startEdit();
    if (finishEdit_) std::exchange(finishEdit_, nullptr)();
    retypeInFlight_ = false;
}

// Typed in the layout the edit switched to, like any held key, passed over as a word, and
// posted behind the keys before it.
void EventMonitor::letThrough(KeyboardEvent event) {
    if (event.type == EventType::keyDown) wordBuffer_.passOver(event, readAgain(event));
    postMarked(std::move(event));
    letThroughSinceFence_ = true;
}

void EventMonitor::postMarked(KeyboardEvent event) {
    event.sourceUserData = syntheticMarker;
    poster_.post(event);
}

void EventMonitor::postFence() {
    auto fence = poster_.createKeyEvent(fenceKeyCode, true);
    if (!fence) {
        logger().error("event monitor: could not create fence event — releasing hold directly");
        endHold();
        return;
    }
    fence->sourceUserData = fenceMarker;
    ++fencesInFlight_;
    letThroughSinceFence_ = false;
    poster_.post(*fence);
}

// Every event posted before the last fence has passed the tap once it is back.
void EventMonitor::fenceArrived() {
    if (fencesInFlight_ > 0) --fencesInFlight_;
    if (!isHoldingInput_ || retypeInFlight_ || fencesInFlight_ > 0) return;
    if (lettingThrough_) {
        keepLettingThrough();
        return;
    }
    if (!heldEvents_.empty()) {
        if (awaitingHandSwitch_) heldEventsRemapLayout_ = resolver_.currentLayout();
        awaitingHandSwitch_ = false;
        releaseHold();
        return;
    }
    endHold();
}

// Keys let through after the fence are still on their way: the hold lasts until a fence
// comes back with none behind it. A fence that comes back shows the tap alive, so the
// watchdog waits anew.
void EventMonitor::keepLettingThrough() {
    if (!letThroughSinceFence_) {
        endHold();
        return;
    }
    postFence();
    armWatchdog();
}

void EventMonitor::endHold() {
    isHoldingInput_ = false;
    lettingThrough_ = false;
    awaitingHandSwitch_ = false;
    heldEventsRemapLayout_.reset();
}

void EventMonitor::holdWatchdogFired(std::int64_t generation) {
    if (!isHoldingInput_ || generation != holdGeneration_) return;
    logger().error("event monitor: input-hold watchdog fired — releasing {} held events", heldEvents_.size());
    retypeInFlight_ = false;
    finishEdit_ = nullptr;
    // A fence the watchdog gave up on may never come.
    fencesInFlight_ = 0;
    endHold();
    std::deque<KeyboardEvent> taken;
    taken.swap(heldEvents_);
    for (KeyboardEvent& event : taken) postMarked(std::move(event));
}

void EventMonitor::checkTapHealth() {
    if (!shouldBeRunning_ || tap_.isPortEnabled()) return;
    logger().error("event monitor: tap found dead by health check — rebuilding");
    tap_.teardown();
    start();
}

void EventMonitor::tapRevived() {
    wordBuffer_.reset("tap was disabled — screen and buffer have diverged");
    if (handOffs_) handOffs_->otherInputHandOff(UserInput::elsewhere);
}

}  // namespace tessora
