#pragma once

#include "capture/FinishedWord.h"
#include "pipeline/EventMonitorHandOffs.h"

#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class AppLayoutMemory;
class AutomaticEdits;
class Clock;
class KeystrokeResolver;
class ManualConversion;
class PreferencesStore;
class SecureInputService;
class Workspace;

// The event monitor's hand-offs to the text actions: the hotkey takes back the last
// automatic edit or else converts, other input ends the chance to undo, and a finished
// word is asked, in order, for a punctuation fix, an autoreplace rule and a layout switch,
// and casts a vote for the application's layout. Nothing happens in an excluded application,
// nor to a line sent from a terminal.
class TextActionHandOffs : public EventMonitorHandOffs {
public:
    // Above this a decision is slow enough for the user to feel the keys after it wait:
    // the tap hands over the next key only once the callback has returned.
    static constexpr double slowDecisionSeconds = 0.05;

    // Everything must outlive the hand-offs.
    struct Collaborators {
        AutomaticEdits& automatic;
        ManualConversion& manual;
        const Workspace& workspace;
        const SecureInputService& secureInput;
        const PreferencesStore& preferences;
        AppLayoutMemory& layoutMemory;
        KeystrokeResolver& resolver;
        const Clock& clock;
    };

    explicit TextActionHandOffs(Collaborators collaborators) : c_(collaborators) {}

    std::optional<HotkeyAction> hotkeyHandOff(const TypedWordBuffer& typed) override;
    void otherInputHandOff(UserInput input) override;
    bool isInputSecret() const override;
    bool mayKeepWord() const override;
    std::optional<WordEdit> wordHandOff(FinishedWord typed) override;

private:
    struct Timings;

    std::optional<std::string> frontApplicationID() const;
    bool isExcluded(const std::optional<std::string>& applicationID) const;
    void locate(FinishedWord& finished) const;
    static bool mayBePassword(const FinishedWord& finished);
    std::optional<WordEdit> decideEdit(const FinishedWord& finished, Timings& timings);
    void recordVote(std::string_view layoutID, const std::optional<std::string>& applicationID);
    void reportTiming(const Timings& timings) const;

    Collaborators c_;
};

}  // namespace tessora
