#pragma once

#include "actions/WordEdit.h"
#include "layouts/KeyboardInputSourceInfo.h"
#include "platform/KeyboardEvent.h"
#include "support/ScheduledTask.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace tessora {

class EventPoster;
class HeldKeyRouter;
class KeystrokeResolver;
class MainQueue;

// Keeps the user's keys from the application while an edit of their text runs, then types
// them again in order, re-targeted to the layout the edit switched to; a fence posted behind
// them shows, once it is back through the tap, that they have all passed it. No key is ever
// lost: when keys come faster than a person types, or more than the hold keeps, the edit is
// finished at once and every key goes through in order, and a watchdog lets go of a hold
// that does not end.
class InputHold {
public:
    enum class State {
        idle,            // keys go their way
        editing,         // an edit is about to run or under way: keys wait
        replaying,       // the edit is done: held keys are typed again, new ones wait behind them
        lettingThrough,  // the hold gave up: keys go as they come until the last has passed the tap
    };

    // More keys than anyone types while an edit runs; the hold lets them through beyond.
    static constexpr std::size_t capacity = 128;
    static constexpr double watchdogDelay = 2.0;
    static constexpr std::uint16_t fenceKeyCode = 255;

    struct Collaborators {
        EventPoster& poster;
        MainQueue& queue;
        KeystrokeResolver& resolver;
        HeldKeyRouter& router;
    };

    explicit InputHold(Collaborators collaborators);
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    State state() const { return state_; }
    std::size_t heldCount() const { return held_.size(); }

    // Holds the user's keys, performs the edit on a later turn and types the keys again once
    // it is done. A second edit, started by a key typed again, keeps the rest held for it.
    void run(WordEdit edit);
    // A key of the user's as it comes: whether the hold took it from the application, to
    // keep or to let through. burst: keys are coming faster than a person types.
    bool take(const KeyboardEvent& event, bool burst);
    // The fence the hold posted last, or one before it, is back through the tap.
    void fenceArrived();
    // A key typed again after the edit's switch types that layout's character.
    std::optional<std::string> readAgain(KeyboardEvent& event) const;

private:
    void begin();
    void armWatchdog();
    void startEdit();
    void editDone(std::int64_t generation);
    void replay();
    void replayRest();
    void giveUp();
    void finishEditNow();
    void letThrough(KeyboardEvent event);
    void keepLettingThrough();
    void watchdogFired();
    void letGo();
    void postMarked(KeyboardEvent event);
    void postFence();
    void end();

    EventPoster& poster_;
    MainQueue& queue_;
    KeystrokeResolver& resolver_;
    HeldKeyRouter& router_;
    State state_ = State::idle;
    std::deque<KeyboardEvent> held_;
    std::optional<WordEdit> pendingEdit_;  // scheduled, not begun
    std::function<void()> finishEdit_;     // of the edit under way
    std::optional<KeyboardInputSourceInfo> remapLayout_;
    bool awaitingHandSwitch_ = false;    // a key that switches the layout is on its way
    bool letThroughSinceFence_ = false;  // keys let through after the last fence posted
    int fencesInFlight_ = 0;
    std::int64_t generation_ = 0;  // of the edit the hold is for
    ScheduledTask watchdog_;
};

}  // namespace tessora
