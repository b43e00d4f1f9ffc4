#pragma once

#include "actions/PendingUndo.h"
#include "actions/RecentAutoSwitch.h"
#include "capture/WordBoundary.h"
#include "data/AutoreplaceRule.h"
#include "judgement/AutoSwitchDecision.h"
#include "layouts/ConversionResult.h"
#include "platform/Pasteboard.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class AlertSound;
class AutoSwitchEngine;
class AutoreplaceStore;
class Clock;
class KeySimulator;
class LayoutConverter;
class LearnedDictionary;
class PreferencesStore;
class PunctuationSlipRule;
class SecureInputMonitor;
class SystemInputSourceProvider;
class TypedTextDeletion;
class TypedWordBuffer;
class WordLanguageScorer;

// Turns the judgements on finished words into edits of the user's text, remembers the last
// edit so that the hotkey can take it back, and counts the user's objections to automatic
// switches: at the second one for a word, the word is pinned as never to be touched. The
// hotkey's own conversions (the last word, or the selection through the clipboard) live
// here too. Main thread only.
class TextConversionService {
public:
    using PasteboardSnapshot = std::vector<PasteboardItem>;

    static constexpr double retypeObjectionWindow = 30.0;
    static constexpr int objectionsToPin = 2;
    static constexpr double clipboardWait = 0.05;
    static constexpr std::string_view finalPunctuation = ".,!?;:";

    // Everything must outlive the service.
    struct Collaborators {
        const LayoutConverter& converter;
        SystemInputSourceProvider& inputSources;
        Pasteboard& pasteboard;
        TypedWordBuffer& typedWordBuffer;
        const AutoSwitchEngine& autoSwitchEngine;
        const PunctuationSlipRule& punctuationSlipRule;
        const WordLanguageScorer& scorer;
        LearnedDictionary& learned;
        const AutoreplaceStore& autoreplace;
        SecureInputMonitor& secureInput;
        const PreferencesStore& preferences;
        KeySimulator& keys;
        const TypedTextDeletion& deletion;
        Clock& clock;
        AlertSound& alertSound;
    };

    explicit TextConversionService(Collaborators collaborators) : c_(collaborators) {}

    std::optional<std::string> punctuationSlipFix(std::string_view text);
    std::optional<AutoreplaceRule> autoreplaceMatch(std::string_view word);
    std::optional<AutoSwitchDecision> autoSwitchDecision(std::string_view word);
    // Both return at once; completion runs once on the main queue after the last keystroke.
    void applyAutoSwitch(const AutoSwitchDecision& decision, const WordBoundary& boundary,
                         std::function<void()> completion);
    void applyAutoreplace(const AutoreplaceRule& rule, std::string_view word, const WordBoundary& boundary,
                          std::function<void()> completion);
    // Blocking. False when there is nothing to take back.
    bool undoPendingEdit();

    // The hotkey: takes back the pending edit, else converts the last typed word, else the
    // selection; beeps when there was nothing to convert.
    void handleHotkey();
    bool replaceTypedWordWithNextLayout(std::string_view word, std::string_view suffix);
    bool convertAndReplace();
    PasteboardSnapshot snapshotPasteboard() const;
    void restorePasteboard(const PasteboardSnapshot& snapshot);
    bool simulateCopy();
    bool simulatePaste();

    // Cleared by the event path on any other input, set by its punctuation fix.
    const std::optional<PendingUndo>& pendingUndo() const { return pendingUndo_; }
    void setPendingUndo(std::optional<PendingUndo> undo) { pendingUndo_ = std::move(undo); }
    const std::optional<RecentAutoSwitch>& recentAutoSwitch() const { return recentAutoSwitch_; }
    int retypeObjections(std::string_view language, std::string_view word) const;
    int undoObjections(std::string_view language, std::string_view word) const;

private:
    using Objections = std::map<std::string, int, std::less<>>;
    static std::string objectionKey(std::string_view language, std::string_view word);
    void countObjection(Objections& objections, std::string_view language, std::string_view word);
    bool isSecureInputEngaged();
    bool isRetypeObjection(std::string_view word) const;
    void performEdit(std::string_view erased, std::string_view typed, const WordBoundary& boundary,
                     std::function<void()> completion);
    std::optional<ConversionResult> lastWordConversion(std::string_view word) const;
    std::string convertedSuffix(std::string_view suffix, const KeyboardInputSourceInfo& target) const;
    void postPresses(const std::vector<SyntheticStep>& steps);
    bool copyAndPasteConverted(const std::optional<std::string>& before);
    bool finishConversion(const PasteboardSnapshot& snapshot, bool result);

    Collaborators c_;
    std::optional<PendingUndo> pendingUndo_;
    std::optional<RecentAutoSwitch> recentAutoSwitch_;
    Objections retypeObjections_;
    Objections undoObjections_;
};

}  // namespace tessora
