#pragma once

#include "actions/PendingUndo.h"
#include "actions/RecentAutoSwitch.h"
#include "actions/RetypeObjectionWatch.h"
#include "actions/UserInput.h"
#include "actions/WordEdit.h"
#include "capture/FinishedWord.h"
#include "judgement/AutoSwitchDecision.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class AutoSwitchEngine;
class AutoreplaceStore;
class Clock;
class LearnedDictionary;
class PreferencesStore;
class PunctuationSlipRule;
class RunLookBack;
class SystemInputSourceProvider;
class TextEditor;

// The edits the program makes of itself when a word is finished: a slipped punctuation
// mark, an autoreplace rule, a layout switch. It remembers the last one so that the
// hotkey can take it back, and counts the user's objections to automatic switches (taking
// one back with the hotkey, or erasing it and typing the word again as it was): at the
// second one for a word, the word is pinned as never to be touched. Main thread only.
class AutomaticEdits {
public:
    static constexpr double retypeObjectionWindow = RetypeObjectionWatch::window;
    static constexpr int objectionsToPin = 2;

    // Everything must outlive the edits.
    struct Collaborators {
        SystemInputSourceProvider& inputSources;
        const AutoSwitchEngine& autoSwitchEngine;
        const PunctuationSlipRule& punctuationSlipRule;
        const RunLookBack& runLookBack;
        LearnedDictionary& learned;
        const AutoreplaceStore& autoreplace;
        const PreferencesStore& preferences;
        TextEditor& editor;
        Clock& clock;
    };

    explicit AutomaticEdits(Collaborators collaborators) : c_(collaborators) {}

    // The word rules, asked in this order. None when the rule has nothing to do, or (but
    // for autoreplace) when automatic switching is off. Nothing typed under secure input
    // reaches them.
    std::optional<WordEdit> punctuationSlipEdit(const FinishedWord& finished);
    std::optional<WordEdit> autoreplaceEdit(const FinishedWord& finished);
    // The word of the last switch typed again where the switch was erased objects to it
    // and decides nothing. A switch takes along the words of the run before it that read
    // better switched.
    std::optional<AutoSwitchDecision> autoSwitchDecision(const FinishedWord& finished);
    WordEdit autoSwitchEdit(const AutoSwitchDecision& decision, const WordBoundary& boundary);

    // The edit that takes the last one back, types what it erased and returns to the
    // layout it was typed in; none when there is nothing to take back.
    std::optional<WordEdit> undoEdit();
    // Every input of the user's but the hotkey: it ends the chance to undo.
    void noteInput(UserInput input);
    const std::optional<PendingUndo>& pendingUndo() const { return pendingUndo_; }
    const std::optional<RecentAutoSwitch>& recentAutoSwitch() const { return retypeWatch_.recent(); }
    int retypeObjections(std::string_view language, std::string_view word) const;
    int undoObjections(std::string_view language, std::string_view word) const;

private:
    using Objections = std::map<std::string, int, std::less<>>;
    static std::string objectionKey(std::string_view language, std::string_view word);
    void countObjection(Objections& objections, std::string_view language, std::string_view word);
    bool objectedTo(std::string_view language, std::string_view word) const;
    // The punctuation just before the word and the words of its run move with it when they
    // read better moved.
    void takeRunAlong(AutoSwitchDecision& decision, const FinishedWord& finished) const;
    // Erases the text, types the other in its place and the boundary after it; the hotkey
    // can take it back.
    WordEdit replacementEdit(std::string erased, std::string typed, const WordBoundary& boundary,
                             std::string_view reason);
    void replaceText(const std::string& erased, const std::string& typed, const WordBoundary& boundary,
                     std::function<void()> done);
    std::function<void()> finishEditNow();
    void rememberUndo(std::string original, std::string replacement, const WordBoundary& boundary,
                      std::optional<KeyboardInputSourceInfo> sourceLayout);

    Collaborators c_;
    std::optional<PendingUndo> pendingUndo_;
    RetypeObjectionWatch retypeWatch_;
    Objections retypeObjections_;
    Objections undoObjections_;
};

}  // namespace tessora
