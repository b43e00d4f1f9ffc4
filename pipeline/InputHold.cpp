#include "pipeline/InputHold.h"

#include "capture/KeystrokeResolver.h"
#include "capture/TypedWordBuffer.h"
#include "pipeline/HeldKeyRouter.h"
#include "platform/EventPoster.h"
#include "platform/KeyCodes.h"
#include "support/Logger.h"
#include "support/MainQueue.h"
#include "support/Unicode.h"

#include <utility>

namespace tessora {

namespace {

// Only keys are held: a click goes on at once, and is routed, so that the word it leaves
// behind is forgotten.
bool isHeldType(EventType type) { return type == EventType::keyDown || type == EventType::flagsChanged; }

}  // namespace

InputHold::InputHold(Collaborators collaborators)
    : poster_(collaborators.poster),
      queue_(collaborators.queue),
      resolver_(collaborators.resolver),
      router_(collaborators.router) {}

void InputHold::run(WordEdit edit) {
    begin();
    if (edit.remapLayout) remapLayout_ = std::move(edit.remapLayout);
    pendingEdit_ = std::move(edit);
    queue_.post([this, generation = generation_] {
        if (generation == generation_) startEdit();
    });
}

void InputHold::begin() {
    state_ = State::editing;
    ++generation_;
    armWatchdog();
}

void InputHold::armWatchdog() {
    watchdog_ = queue_.runAfter(watchdogDelay, [this] { watchdogFired(); });
}

// On the turn after the key that called for it, or at once when the hold gives up sooner.
void InputHold::startEdit() {
    if (!pendingEdit_) return;
    WordEdit edit = std::move(*pendingEdit_);
    pendingEdit_.reset();
    finishEdit_ = std::move(edit.finishNow);
    edit.perform([this, generation = generation_] { editDone(generation); });
    router_.editBegan(edit.reason);
}

// An edit finished at once, or one whose hold the watchdog ended, leaves nothing to type again.
void InputHold::editDone(std::int64_t generation) {
    if (generation != generation_ || state_ != State::editing) return;
    finishEdit_ = nullptr;
    replay();
}

bool InputHold::take(const KeyboardEvent& event, bool burst) {
    if (state_ == State::idle || !isHeldType(event.type)) return false;
    if (state_ == State::lettingThrough) {
        letThrough(event);
        return true;
    }
    held_.push_back(event);
    if (burst || held_.size() >= capacity) giveUp();
    return true;
}

void InputHold::replay() {
    state_ = State::replaying;
    while (!held_.empty()) {
        KeyboardEvent event = std::move(held_.front());
        held_.pop_front();
        const TapVerdict verdict = router_.routeAgain(event);
        // A key typed again that finished a word with an edit is typed by that edit, one
        // that fired the hotkey goes on; the rest waits for the edit's completion.
        const bool handSwitch = (event.flags & EventFlag::layoutSwitch) != 0;
        if (verdict == TapVerdict::pass) postMarked(std::move(event));
        if (state_ == State::editing) return;
        // The keys after the user's own switch are typed in the layout it leads to, which
        // is known once it has reached the application.
        if (handSwitch) {
            awaitingHandSwitch_ = true;
            break;
        }
    }
    postFence();
}

void InputHold::replayRest() {
    if (held_.empty()) {
        end();
        return;
    }
    if (awaitingHandSwitch_) remapLayout_ = resolver_.currentLayout();
    awaitingHandSwitch_ = false;
    replay();
}

// Keys faster than a person types, or more of them than the hold keeps, are no one's words
// to fix: the edit under way is typed to its end at once, so that the text stays whole, and
// every key held goes after it in order, in the layout the edit switched to. Until the last
// of them has passed the tap, the keys that follow go the same way.
void InputHold::giveUp() {
    logger().notice("event monitor: {} keys held, more or faster than anyone types — letting them through",
                    held_.size());
    state_ = State::lettingThrough;
    finishEditNow();
    router_.gaveUp();
    std::deque<KeyboardEvent> held;
    held.swap(held_);
    for (KeyboardEvent& event : held) letThrough(std::move(event));
    postFence();
}

void InputHold::finishEditNow() {
    startEdit();
    if (finishEdit_) std::exchange(finishEdit_, nullptr)();
}

// Typed in the layout the edit switched to, like any held key, passed over as a word, and
// posted behind the keys before it.
void InputHold::letThrough(KeyboardEvent event) {
    if (event.type == EventType::keyDown) router_.passOver(event, readAgain(event));
    postMarked(std::move(event));
    letThroughSinceFence_ = true;
}

// Keys let through after the fence are still on their way: the hold lasts until a fence
// comes back with none behind it. A fence that comes back shows the tap alive, so the
// watchdog waits anew.
void InputHold::keepLettingThrough() {
    if (!letThroughSinceFence_) {
        end();
        return;
    }
    postFence();
    armWatchdog();
}

// Every event posted before the last fence has passed the tap once it is back.
void InputHold::fenceArrived() {
    if (fencesInFlight_ > 0) --fencesInFlight_;
    if (fencesInFlight_ > 0) return;
    if (state_ == State::replaying) {
        replayRest();
    } else if (state_ == State::lettingThrough) {
        keepLettingThrough();
    }
}

std::optional<std::string> InputHold::readAgain(KeyboardEvent& event) const {
    if (!TypedWordBuffer::readsText(event)) return std::nullopt;
    if (!remapLayout_) return resolver_.resolve(event);
    auto character = resolver_.resolveIn(event, *remapLayout_);
    const bool retargeted = !(event.flags & EventFlag::shortcuts) && Unicode::graphemeCount(event.text) == 1;
    if (retargeted && character) event.text = *character;
    return character;
}

void InputHold::watchdogFired() {
    logger().error("event monitor: input-hold watchdog fired — releasing {} held events", held_.size());
    letGo();
}

// The keys still held go as they were typed: whether the edit switched is not known.
void InputHold::letGo() {
    finishEdit_ = nullptr;
    // A fence given up on may never come.
    fencesInFlight_ = 0;
    end();
    std::deque<KeyboardEvent> taken;
    taken.swap(held_);
    for (KeyboardEvent& event : taken) postMarked(std::move(event));
}

void InputHold::postMarked(KeyboardEvent event) {
    event.marker = syntheticMarker;
    poster_.post(event);
}

void InputHold::postFence() {
    auto fence = poster_.createKeyEvent(fenceKeyCode, true);
    if (!fence) {
        logger().error("event monitor: could not create fence event — releasing hold directly");
        letGo();
        return;
    }
    fence->marker = fenceMarker;
    ++fencesInFlight_;
    letThroughSinceFence_ = false;
    poster_.post(*fence);
}

void InputHold::end() {
    state_ = State::idle;
    awaitingHandSwitch_ = false;
    remapLayout_.reset();
    watchdog_.reset();
}

}  // namespace tessora
