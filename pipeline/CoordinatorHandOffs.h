#pragma once

#include "layouts/KeyboardInputSourceInfo.h"
#include "pipeline/EventMonitorHandOffs.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class AppLayoutMemory;
class Clock;
class KeySimulator;
class KeystrokeResolver;
class MainQueue;
class PreferencesStore;
class TextConversionService;
class TypedTextDeletion;
class Workspace;

// The event monitor's hand-offs to the text conversion service: the hotkey runs with the
// tap stopped, other input ends the chance to undo, and a finished word is asked, in
// order, for a punctuation fix, an autoreplace rule and a layout switch, and casts a vote
// for the application's layout. Nothing happens in an excluded application.
class CoordinatorHandOffs : public EventMonitorHandOffs {
public:
    // Above this, a decision inside the tap callback risks the system disabling the tap.
    static constexpr double slowDecisionSeconds = 0.05;

    // Everything must outlive the hand-offs.
    struct Collaborators {
        TextConversionService& coordinator;
        KeySimulator& keys;
        const TypedTextDeletion& deletion;
        const Workspace& workspace;
        const PreferencesStore& preferences;
        AppLayoutMemory& layoutMemory;
        KeystrokeResolver& resolver;
        MainQueue& queue;
        const Clock& clock;
    };

    explicit CoordinatorHandOffs(Collaborators collaborators) : c_(collaborators) {}

    void hotkeyHandOff(EventMonitor& monitor) override;
    void otherInputHandOff(EventMonitor& monitor) override;
    bool wordHandOff(EventMonitor& monitor, const WordBoundary& boundary, KeyboardEvent& event,
                     const std::optional<std::string>& wordBefore, const std::string& textBefore) override;

private:
    using Action = std::function<void(std::function<void()> completion)>;
    struct Edit {
        Action action{};
        std::optional<KeyboardInputSourceInfo> remapLayout{};  // where held keys are re-targeted
    };
    struct Timings;

    std::optional<std::string> frontApplicationID() const;
    bool isExcluded(const std::optional<std::string>& applicationID) const;
    std::optional<Edit> decideEdit(EventMonitor& monitor, const WordBoundary& boundary,
                                           const std::optional<std::string>& wordBefore,
                                           const std::string& textBefore, const std::optional<std::string>& applicationID,
                                           Timings& timings);
    void recordVote(std::string_view layoutID, const std::optional<std::string>& applicationID);
    void applyPunctuationSlip(EventMonitor& monitor, const std::string& textBefore, const std::string& corrected,
                              const WordBoundary& boundary, std::function<void()> completion);
    void act(EventMonitor& monitor, Edit edit);
    void reportTiming(const Timings& timings) const;

    Collaborators c_;
};

}  // namespace tessora
