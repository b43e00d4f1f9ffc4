#pragma once

#include "actions/UserInput.h"
#include "actions/WordEdit.h"
#include "capture/TypedWordBuffer.h"
#include "pipeline/HeldKeyRouter.h"
#include "pipeline/InputHold.h"
#include "pipeline/ShortcutTrigger.h"
#include "pipeline/TessoraEventTap.h"
#include "pipeline/TypingPace.h"
#include "support/MainQueue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tessora {

class EventMonitorHandOffs;
class EventPoster;
class KeystrokeResolver;

// The program's main loop: every key-down, modifier change and mouse-down the tap
// delivers is routed here, inside the tap callback, to the hold, the hotkey trigger, the
// typed word and the hand-offs. When a finished word needs an edit, the boundary keystroke
// is dropped and the hold keeps the user's further keys while the edit runs; the keys it
// types again afterwards are routed once more, read in the layout switched to.
class EventMonitor : private HeldKeyRouter {
public:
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
    bool isHoldingInput() const { return hold_.state() != InputHold::State::idle; }
    std::size_t heldEventCount() const { return hold_.heldCount(); }

private:
    TapVerdict handle(KeyboardEvent& event);
    TapVerdict route(KeyboardEvent& event);
    TapVerdict routeKeyDown(KeyboardEvent& event);
    std::optional<std::string> read(KeyboardEvent& event);
    void runHotkey();
    void handSwitch();
    bool typingIsSecret();
    void forgetTyping(std::string_view reason, UserInput input);
    void otherInput(UserInput input);
    void routeMouseDown(KeyboardEvent& event);
    TapVerdict routeAgain(KeyboardEvent& event) override;
    void passOver(const KeyboardEvent& event, const std::optional<std::string>& character) override;
    void editBegan(std::string_view reason) override;
    void gaveUp() override;

    std::function<std::unique_ptr<ShortcutTrigger>()> chosenTrigger_;
    std::unique_ptr<ShortcutTrigger> shortcutKeyDetector_;
    TypedWordBuffer wordBuffer_;
    KeystrokeResolver& resolver_;
    std::shared_ptr<EventMonitorHandOffs> handOffs_;
    TessoraEventTap tap_;
    bool isPaused_ = false;
    bool capsLockOn_ = false;
    bool typingWasSecret_ = false;
    TypingPace pace_;
    InputHold hold_;
    bool routingHeldKey_ = false;  // the key being routed is one the hold types again
};

}  // namespace tessora
