/*
 * Turns a finished word into an edit that is only described here and changes the text when its
 * function is run. Running a correction or a switch drops the older undo, changes the text through
 * the editor and records what undoEdit needs to reverse it. A switch also starts the retype watch,
 * which autoSwitchDecision consults when a later word is finished. The edits capture this object,
 * so it must outlive them.
 */
#include "actions/AutomaticEdits.h"

#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "judgement/AutoSwitchEngine.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/PunctuationSlipRule.h"
#include "judgement/RunLookBack.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/TextEditor.h"
#include "support/Clock.h"
#include "support/PreferencesStore.h"
#include "support/Unicode.h"

namespace tessora {

std::optional<WordEdit> AutomaticEdits::punctuationSlipEdit(const FinishedWord& finished) {
    if (!c_.preferences.boolValue(PreferenceKey::autoSwitchEnabled)) return std::nullopt;
    auto corrected = c_.punctuationSlipRule.fix(finished.textBefore, c_.autoSwitchEngine.capsLockOn());
    if (!corrected) return std::nullopt;
    return replacementEdit(finished.textBefore, std::move(*corrected), finished.boundary, "punctuation slip fixed");
}

std::optional<WordEdit> AutomaticEdits::autoreplaceEdit(const FinishedWord& finished) {
    if (!finished.word) return std::nullopt;
    auto rule = c_.autoreplace.rule(*finished.word);
    if (!rule) return std::nullopt;
    return replacementEdit(*finished.word, std::move(rule->replacement), finished.boundary, "autoreplace applied");
}

std::optional<AutoSwitchDecision> AutomaticEdits::autoSwitchDecision(const FinishedWord& finished) {
    if (!finished.word || !c_.preferences.boolValue(PreferenceKey::autoSwitchEnabled)) return std::nullopt;
    const std::string& word = *finished.word;
    // Asked before the engine, so that a word just typed back is not switched again. Asking ends
    // the watch whatever the answer, so only the first word to get here can object.
    if (const auto takenBack = retypeWatch_.takenBackBy(word, c_.clock.now())) {
        countObjection(retypeObjections_, takenBack->sourceLanguage, word);
        return std::nullopt;
    }
    const RunContext run{.previousWord = finished.runBefore.empty() ? std::string_view{}
                                                                     : std::string_view{finished.runBefore.back().text},
                         .continues = finished.boundary.kind() == WordBoundary::Kind::character &&
                                      !finished.boundary.endsSentence()};
    auto decision = c_.autoSwitchEngine.decide(word, run);
    if (decision) takeRunAlong(*decision, finished);
    return decision;
}

// Goes back from the word nearest the switched one and stops at the first that stays as typed,
// since skipping it would join words that do not stand together.
void AutomaticEdits::takeRunAlong(AutoSwitchDecision& decision, const FinishedWord& finished) const {
    if (const auto opening = c_.runLookBack.openingAlong(finished.opening, decision)) {
        decision.precedingOriginal = finished.opening;
        decision.precedingConverted = *opening;
    }
    const auto& run = finished.runBefore;
    for (auto word = run.rbegin(); word != run.rend(); ++word) {
        // The user has taken a fix of this word back: it is meant as typed.
        if (objectedTo(decision.sourceLayout.primaryLanguage, word->text)) return;
        const auto converted = c_.runLookBack.convertedAlong(word->text, decision);
        if (!converted) return;
        // Words are met last to first, so each goes in front: with no opening, "ab" and "cd" with
        // a space after each give "cd " and then "ab cd ". Both strings take the same spacing.
        decision.precedingOriginal.insert(0, word->text + word->spacing);
        decision.precedingConverted.insert(0, *converted + word->spacing);
    }
}

// Erasing the switch takes back the word it typed and the one character of its boundary.
WordEdit AutomaticEdits::autoSwitchEdit(const AutoSwitchDecision& decision, const WordBoundary& boundary) {
    return WordEdit{[this, decision, boundary](std::function<void()> done) {
                        // Cleared first because rememberUndo stores nothing for a boundary that is
                        // not a character, and the older undo would otherwise survive this edit.
                        pendingUndo_.reset();
                        c_.inputSources.activateInputSourceDirect(decision.targetLayout);
                        // Words taken along are not counted: a converted word of 6 graphemes gives
                        // 6 + 1 = 7, and once seven characters are erased the watch waits for the
                        // original word.
                        retypeWatch_.watch(RecentAutoSwitch{decision.original, decision.sourceLayout.primaryLanguage,
                                                            c_.clock.now()},
                                           Unicode::graphemeCount(decision.converted) + 1);
                        // The boundary key was pressed under the source layout, so the same key
                        // and modifiers are looked up in the target layout, where they may give
                        // another character.
                        const auto typed = boundary.typedByKey()
                                               ? c_.inputSources.translateKey(boundary.keyCode(), boundary.modifiers(),
                                                                              decision.targetLayout)
                                               : std::nullopt;
                        const std::string erased = decision.precedingOriginal + decision.original;
                        const std::string converted = decision.precedingConverted + decision.converted;
                        replaceText(erased, converted, boundary.typedIn(typed), std::move(done));
                        rememberUndo(erased, converted, boundary, decision.sourceLayout);
                    },
                    decision.targetLayout, "auto-switch applied", finishEditNow()};
}

WordEdit AutomaticEdits::replacementEdit(std::string erased, std::string typed, const WordBoundary& boundary,
                                         std::string_view reason) {
    return WordEdit{[this, erased = std::move(erased), typed = std::move(typed), boundary](std::function<void()> done) {
                        pendingUndo_.reset();
                        // This edit changes the text before the caret, so the count of characters
                        // still to erase from an earlier switch no longer fits.
                        retypeWatch_.stop();
                        replaceText(erased, typed, boundary, std::move(done));
                        rememberUndo(erased, typed, boundary, std::nullopt);
                    },
                    std::nullopt, reason, finishEditNow()};
}

// The undo is the user's own objection: it counts at once, whenever its keys are typed.
std::optional<WordEdit> AutomaticEdits::undoEdit() {
    if (!pendingUndo_) return std::nullopt;
    // Taken out as the edit is built, not as it runs, so a second call before another edit finds
    // nothing.
    PendingUndo undo = std::move(*pendingUndo_);
    pendingUndo_.reset();
    retypeWatch_.stop();
    if (undo.sourceLayout) countObjection(undoObjections_, undo.sourceLayout->primaryLanguage, undo.original);
    // Copied before undo moves into the function, because the edit also carries the layout beside
    // it.
    auto layout = undo.sourceLayout;
    return WordEdit{[this, undo = std::move(undo)](std::function<void()> done) {
                        if (undo.sourceLayout) c_.inputSources.activateInputSourceDirect(*undo.sourceLayout);
                        // The boundary is already in the text by now, so it is erased and typed
                        // again: "привет " gives way to "ghbdtn ".
                        c_.editor.change(TextChange{undo.replacement + undo.delimiter, undo.original + undo.delimiter},
                                         std::move(done));
                    },
                    std::move(layout), {}, finishEditNow()};
}

// A single erase ends the hotkey's undo yet leaves the watch going, so the switch can still be
// objected to by typing the word again.
void AutomaticEdits::noteInput(UserInput input) {
    pendingUndo_.reset();
    retypeWatch_.note(input);
}

int AutomaticEdits::retypeObjections(std::string_view language, std::string_view word) const {
    const auto found = retypeObjections_.find(objectionKey(language, word));
    return found == retypeObjections_.end() ? 0 : found->second;
}

int AutomaticEdits::undoObjections(std::string_view language, std::string_view word) const {
    const auto found = undoObjections_.find(objectionKey(language, word));
    return found == undoObjections_.end() ? 0 : found->second;
}

// "Hello" and "hello" under "en" share the key "en:hello", so case does not split the count.
std::string AutomaticEdits::objectionKey(std::string_view language, std::string_view word) {
    return std::string(language) + ":" + Unicode::toLower(word);
}

bool AutomaticEdits::objectedTo(std::string_view language, std::string_view word) const {
    return retypeObjections(language, word) > 0 || undoObjections(language, word) > 0;
}

// Each map counts by itself: one retype and one undo stand at 1 and 1 and pin nothing. From 2 on,
// every further objection sets the state again.
void AutomaticEdits::countObjection(Objections& objections, std::string_view language, std::string_view word) {
    const int count = ++objections[objectionKey(language, word)];
    if (count >= objectionsToPin) c_.learned.setState(word, DictionaryWordState::neverTouch, language);
}

void AutomaticEdits::replaceText(const std::string& erased, const std::string& typed, const WordBoundary& boundary,
                                 std::function<void()> done) {
    c_.editor.change(TextChange{erased, typed + boundary.text(), boundary.pressedKey()}, std::move(done));
}

std::function<void()> AutomaticEdits::finishEditNow() {
    return [&editor = c_.editor] { editor.finishNow(); };
}

// Only an edit ended by a typed character can be taken back: after Return the text may
// have gone (a sent message, a run command).
void AutomaticEdits::rememberUndo(std::string original, std::string replacement, const WordBoundary& boundary,
                                  std::optional<KeyboardInputSourceInfo> sourceLayout) {
    if (boundary.kind() != WordBoundary::Kind::character) return;
    pendingUndo_ = PendingUndo{std::move(original), std::move(replacement), boundary.text(), std::move(sourceLayout)};
}

}  // namespace tessora
