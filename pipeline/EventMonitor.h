#pragma once

#include "actions/UserInput.h"
#include "actions/WordEdit.h"
#include "capture/TypedWordBuffer.h"
#include "layouts/KeyboardInputSourceInfo.h"
#include "pipeline/ShortcutTrigger.h"
#include "pipeline/TessoraEventTap.h"
#include "pipeline/TypingPace.h"
#include "support/MainQueue.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tessora {

class EventMonitorHandOffs;
class EventPoster;
class KeystrokeResolver;

// The program's main loop: every key-down, modifier change and mouse-down the tap
// delivers is routed here, inside the tap callback. When a finished word needs an edit,
// the boundary keystroke is dropped and the user's further keystrokes are held while the
// edit runs; afterwards they are replayed in order, re-targeted to the new layout, and a
// fence event ends the hold once it has come back through the tap. No key is ever lost:
// when keys come faster than a person types, or more than the hold keeps, the edit is
// finished at once and every key goes through in order, none of them read as words.
class EventMonitor {
public:
    // More keys than anyone types while an edit runs; the hold lets them through beyond.
    static constexpr std::size_t holdCapacity = 128;
    static constexpr double holdWatchdogDelay = 2.0;
    static constexpr double healthCheckPeriod = 5.0;
    static constexpr std::uint16_t fenceKeyCode = 255;

    struct Collaborators {
        EventTapService& tapService;
        EventPoster& poster;
        MainQueue& queue;
        KeystrokeResolver& resolver;
        // Builds the detector of the hotkey chosen now; rebuildTrigger asks again.
        std::function<std::unique_ptr<ShortcutTrigger>()> chosenTrigger;
    };

    explicit EventMonitor(Collaborators collaborators);
    EventMonitor(const EventMonitor&) = delete;
    EventMonitor& operator=(const EventMonitor&) = delete;

    void start();
    void stop();
    bool isPaused() const { return isPaused_; }
    void setPaused(bool paused) { isPaused_ = paused; }
    TessoraEventTap& tap() { return tap_; }
    void rebuildTrigger();
    // Without hand-offs (the default) words stay as typed.
    void setHandOffs(std::shared_ptr<EventMonitorHandOffs> handOffs) { handOffs_ = std::move(handOffs); }

    // Holds the user's keys, performs the edit on a later turn and replays the keys once it
    // is done.
    void runEdit(WordEdit edit);
    const TypedWordBuffer& typedWord() const { return wordBuffer_; }

    // Caps Lock as the last key or modifier change reported it.
    bool isCapsLockOn() const { return capsLockOn_; }
    bool isHoldingInput() const { return isHoldingInput_; }
    std::size_t heldEventCount() const { return heldEvents_.size(); }
    bool shouldBeRunning() const { return shouldBeRunning_; }

private:
    TapVerdict handle(KeyboardEvent& event);
    TapVerdict hold(KeyboardEvent& event);
    TapVerdict route(KeyboardEvent& event);
    TapVerdict routeKeyDown(KeyboardEvent& event);
    std::optional<std::string> read(KeyboardEvent& event) const;
    // A held key, typed again: after a switch, it types that layout's character.
    std::optional<std::string> readAgain(KeyboardEvent& event) const;
    void runHotkey();
    void handSwitch();
    bool typingIsSecret();
    void forgetTyping(std::string_view reason, UserInput input);
    void otherInput(UserInput input);
    void startEdit();
    void editDone(std::int64_t generation);
    void beginHold();
    void armWatchdog();
    void releaseHold();
    void giveUpHold();
    void finishEditNow();
    void letThrough(KeyboardEvent event);
    void keepLettingThrough();
    void endHold();
    void routeMouseDown(KeyboardEvent& event);
    void postFence();
    void fenceArrived();
    void holdWatchdogFired(std::int64_t generation);
    void postMarked(KeyboardEvent event);
    void checkTapHealth();
    void tapRevived();

    EventPoster& poster_;
    MainQueue& queue_;
    std::function<std::unique_ptr<ShortcutTrigger>()> chosenTrigger_;
    std::unique_ptr<ShortcutTrigger> shortcutKeyDetector_;
    TypedWordBuffer wordBuffer_;
    KeystrokeResolver& resolver_;
    std::shared_ptr<EventMonitorHandOffs> handOffs_;
    TessoraEventTap tap_;
    bool shouldBeRunning_ = false;
    ScheduledTask healthCheck_;
    bool isPaused_ = false;
    bool capsLockOn_ = false;
    bool typingWasSecret_ = false;
    TypingPace pace_;
    std::deque<KeyboardEvent> heldEvents_;
    bool isHoldingInput_ = false;
    bool retypeInFlight_ = false;
    std::optional<WordEdit> pendingEdit_;  // scheduled, not begun
    std::function<void()> finishEdit_;     // of the edit under way
    bool isReplaying_ = false;
    bool awaitingHandSwitch_ = false;
    bool lettingThrough_ = false;         // the hold gave up: keys pass as they come
    bool letThroughSinceFence_ = false;  // keys let through after the last fence posted
    int fencesInFlight_ = 0;
    std::int64_t holdGeneration_ = 0;
    ScheduledTask holdWatchdog_;
    std::optional<KeyboardInputSourceInfo> heldEventsRemapLayout_;
};

}  // namespace tessora
