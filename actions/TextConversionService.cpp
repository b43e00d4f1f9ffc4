/*
 * Judges finished words and turns the verdicts into synthetic key presses. The query methods
 * return nothing while secure input is engaged; the apply methods queue one sequence of deleting
 * and typing and, after a character boundary, leave it in pendingUndo_, which the hotkey takes
 * back before it tries any conversion. An applied switch also fills recentAutoSwitch_, against
 * which later words are compared, so asking for a decision can itself record an objection. The
 * selection path borrows the clipboard: snapshot, copy, convert, paste, restore, with sleeps in
 * between because the other application handles the shortcuts in its own time.
 */
#include "actions/TextConversionService.h"

#include "actions/KeySimulator.h"
#include "actions/TypedTextDeletion.h"
#include "capture/SecureInputMonitor.h"
#include "capture/TypedWordBuffer.h"
#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "judgement/AutoSwitchEngine.h"
#include "judgement/HyphenatedConverter.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/PunctuationSlipRule.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/AlertSound.h"
#include "platform/KeyCodes.h"
#include "support/Clock.h"
#include "support/Logger.h"
#include "support/PreferencesStore.h"
#include "support/Unicode.h"

namespace tessora {

namespace {

constexpr std::uint16_t copyKeyCode = 8;   // C
constexpr std::uint16_t pasteKeyCode = 9;  // V

bool isFinalPunctuation(std::string_view character) {
    // The size test has to stay: find looks for substrings, so an empty view would match at
    // position 0 and a run such as "?;" would match as well.
    return character.size() == 1 && TextConversionService::finalPunctuation.find(character) != std::string_view::npos;
}

bool containsWhiteSpace(std::string_view text) {
    for (const char32_t scalar : Unicode::scalars(text)) {
        if (Unicode::isWhiteSpace(scalar)) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> TextConversionService::punctuationSlipFix(std::string_view text) {
    // Slip fixes hang on the same preference as automatic switching, so turning that off stops
    // both.
    if (!c_.preferences.boolValue(PreferenceKey::autoSwitchEnabled) || isSecureInputEngaged()) return std::nullopt;
    return c_.punctuationSlipRule.fix(text);
}

std::optional<AutoreplaceRule> TextConversionService::autoreplaceMatch(std::string_view word) {
    // Rules apply even when automatic switching is off; only secure input holds them back.
    if (isSecureInputEngaged()) return std::nullopt;
    return c_.autoreplace.rule(word);
}

std::optional<AutoSwitchDecision> TextConversionService::autoSwitchDecision(std::string_view word) {
    if (!c_.preferences.boolValue(PreferenceKey::autoSwitchEnabled)) return std::nullopt;
    if (isSecureInputEngaged()) {
        Logger::shared().debug("autoSwitch: secure input active, skipping");
        return std::nullopt;
    }
    // Tested before the engine is asked, since the engine could decide on the very switch the user
    // has just rejected.
    if (isRetypeObjection(word)) {
        // Copied out because the reset on the next line destroys the string. Resetting before
        // counting lets one switch earn at most one retype objection.
        const auto language = recentAutoSwitch_->sourceLanguage;
        recentAutoSwitch_.reset();
        countObjection(retypeObjections_, language, word);
        return std::nullopt;
    }
    return c_.autoSwitchEngine.decide(word);
}

void TextConversionService::applyAutoSwitch(const AutoSwitchDecision& decision, const WordBoundary& boundary,
                                            std::function<void()> completion) {
    // An older undo would erase text that no longer stands before the caret, so it is dropped
    // before the new edit begins.
    pendingUndo_.reset();
    c_.inputSources.activateInputSourceDirect(decision.targetLayout);
    // Keeps the word as typed, not as converted: the objection is the user typing the original
    // again.
    recentAutoSwitch_ = RecentAutoSwitch{decision.original, decision.sourceLayout.primaryLanguage, c_.clock.now()};
    performEdit(decision.original, decision.converted, boundary, std::move(completion));
    c_.typedWordBuffer.reset("auto-switch applied");
    // Undo erases and retypes the delimiter as text, so only an edit that ended on a character is
    // remembered. After any other boundary there is nothing for the hotkey to take back.
    if (boundary.kind() == WordBoundary::Kind::character) {
        pendingUndo_ = PendingUndo{decision.original, decision.converted, boundary.text(), decision.sourceLayout};
    }
}

void TextConversionService::applyAutoreplace(const AutoreplaceRule& rule, std::string_view word,
                                             const WordBoundary& boundary, std::function<void()> completion) {
    pendingUndo_.reset();
    performEdit(word, rule.replacement, boundary, std::move(completion));
    c_.typedWordBuffer.reset("autoreplace applied");
    if (boundary.kind() == WordBoundary::Kind::character) {
        // With no source layout, undo neither switches layouts nor counts an objection: a
        // replacement rule says nothing about the language of the word.
        pendingUndo_ = PendingUndo{std::string(word), rule.replacement, boundary.text(), std::nullopt};
    }
}

bool TextConversionService::undoPendingEdit() {
    if (!pendingUndo_) return false;
    const PendingUndo undo = std::move(*pendingUndo_);
    // Emptied before anything is posted, so a second press of the hotkey goes on to conversion
    // instead of undoing twice.
    pendingUndo_.reset();
    if (undo.sourceLayout) c_.inputSources.activateInputSourceDirect(*undo.sourceLayout);
    // The caret stands after the delimiter, so that is erased too: a replacement of 6 characters
    // and a space take 7 backspaces. Graphemes are counted, not bytes, because one backspace is
    // sent per character the user sees.
    postPresses(c_.deletion.deleteTypedText(Unicode::graphemeCount(undo.replacement + undo.delimiter)));
    c_.keys.simulateTyping(undo.original + undo.delimiter);
    c_.typedWordBuffer.reset("auto edit undone");
    if (undo.sourceLayout) countObjection(undoObjections_, undo.sourceLayout->primaryLanguage, undo.original);
    return true;
}

void TextConversionService::handleHotkey() {
    // The undo comes first because an automatic edit also resets the word buffer; without it the
    // press would fall through to the selection.
    if (undoPendingEdit()) return;
    // A copy, because the word is passed on as a view and setBuffer replaces the buffer's content
    // further down.
    const std::string word = c_.typedWordBuffer.buffer();
    if (!word.empty()) {
        // With a word in the buffer the selection is not tried, whatever this returns.
        replaceTypedWordWithNextLayout(word, c_.typedWordBuffer.finishedSuffix());
        return;
    }
    Logger::shared().info("Text buffer is empty, using selection mode");
    if (convertAndReplace()) return;
    Logger::shared().notice("No conversion possible - playing system beep");
    c_.alertSound.beep();
}

bool TextConversionService::replaceTypedWordWithNextLayout(std::string_view word, std::string_view suffix) {
    const auto result = lastWordConversion(word);
    if (!result) {
        Logger::shared().error("replaceTypedWordWithNextLayout: no keyboard layouts available");
        return false;
    }
    const std::string converted = LayoutConverter::restoreTrailingPunctuation(word, result->text);
    // Has to run before the target layout is activated: the suffix is mapped from the current
    // layout, which would by then be the target itself.
    const std::string newSuffix = convertedSuffix(suffix, result->targetLayout);
    c_.inputSources.activateInputSource(result->targetLayout);
    postPresses(c_.deletion.deleteTypedText(Unicode::graphemeCount(word) + Unicode::graphemeCount(suffix)));
    c_.keys.simulateTyping(converted + newSuffix);
    // The buffer now holds what stands in the text, so another press of the hotkey starts from the
    // converted word.
    c_.typedWordBuffer.setBuffer(converted);
    // A conversion the user asked for is evidence of the word's language, so it is learned under
    // the target layout.
    c_.learned.learn(converted, result->targetLayout.primaryLanguage);
    Logger::shared().debug("replaceTypedWordWithNextLayout: completed via delete+typing");
    return true;
}

bool TextConversionService::convertAndReplace() {
    const PasteboardSnapshot snapshot = snapshotPasteboard();
    // Read before the copy, so that copyAndPasteConverted can tell a fresh selection from text
    // that was there already.
    const auto before = c_.pasteboard.string();
    if (!simulateCopy()) {
        Logger::shared().error("convertAndReplace: failed to post the copy shortcut");
        // Failures leave through finishConversion as well, so the user's clipboard is put back on
        // each path.
        return finishConversion(snapshot, false);
    }
    c_.clock.sleep(clipboardWait);
    return finishConversion(snapshot, copyAndPasteConverted(before));
}

TextConversionService::PasteboardSnapshot TextConversionService::snapshotPasteboard() const {
    PasteboardSnapshot items = c_.pasteboard.items();
    if (items.empty()) {
        Logger::shared().debug("snapshotPasteboard: pasteBoard is empty");
        return {};
    }
    Logger::shared().debug("snapshotPasteboard: captured {} items", items.size());
    return items;
}

void TextConversionService::restorePasteboard(const PasteboardSnapshot& snapshot) {
    // Cleared even for an empty snapshot: the clipboard was empty before, and the converted text
    // must not stay behind in it.
    c_.pasteboard.clear();
    if (snapshot.empty()) {
        Logger::shared().debug("restorePasteboard: snapshot empty → cleared clipboard");
        return;
    }
    const bool success = c_.pasteboard.write(snapshot);
    c_.clock.sleep(clipboardWait);
    Logger::shared().debug("restorePasteboard: restored {} items (success={})", snapshot.size(), success);
}

bool TextConversionService::simulateCopy() {
    Logger::shared().debug("simulateCopy: sending the copy shortcut");
    return c_.keys.postKeyPress(copyKeyCode, EventFlag::command);
}

bool TextConversionService::simulatePaste() {
    Logger::shared().debug("simulatePaste: sending the paste shortcut");
    return c_.keys.postKeyPress(pasteKeyCode, EventFlag::command);
}

int TextConversionService::retypeObjections(std::string_view language, std::string_view word) const {
    // Looked up with find rather than the index operator, so asking about a word adds no entry for
    // it.
    const auto found = retypeObjections_.find(objectionKey(language, word));
    return found == retypeObjections_.end() ? 0 : found->second;
}

int TextConversionService::undoObjections(std::string_view language, std::string_view word) const {
    const auto found = undoObjections_.find(objectionKey(language, word));
    return found == undoObjections_.end() ? 0 : found->second;
}

std::string TextConversionService::objectionKey(std::string_view language, std::string_view word) {
    // Lower case makes "Hello" and "hello" share one count: language "en" gives "en:hello" for
    // both. The language keeps the same spelling in two languages apart.
    return std::string(language) + ":" + Unicode::toLower(word);
}

void TextConversionService::countObjection(Objections& objections, std::string_view language, std::string_view word) {
    // Each map counts on its own: two retypes pin a word, and so do two undos, while one of each
    // leaves both counts at 1.
    const int count = ++objections[objectionKey(language, word)];
    // From the second objection on, each further one sets the state again, so a pin lifted in the
    // meantime comes back.
    if (count >= objectionsToPin) c_.learned.setState(word, DictionaryWordState::neverTouch, language);
}

bool TextConversionService::isSecureInputEngaged() { return c_.secureInput.isEngagedCached(); }

bool TextConversionService::isRetypeObjection(std::string_view word) const {
    // Case is ignored and the window includes its end: after a switch at 100.0, the same word at
    // 130.0 is an objection and at 130.5 it is not.
    return recentAutoSwitch_ && Unicode::toLower(word) == Unicode::toLower(recentAutoSwitch_->original) &&
           c_.clock.now() - recentAutoSwitch_->at <= retypeObjectionWindow;
}

void TextConversionService::performEdit(std::string_view erased, std::string_view typed, const WordBoundary& boundary,
                                        std::function<void()> completion) {
    // Only the word is erased; the delimiter is not counted, and the boundary's own steps supply
    // it at the end. With nothing selected, replacing 6 characters by 6 others gives 6 presses, 6
    // typed characters and then the boundary.
    auto steps = c_.deletion.deleteTypedText(Unicode::graphemeCount(erased));
    for (auto& character : Unicode::graphemes(typed)) steps.push_back(SyntheticStep::character(std::move(character)));
    for (auto& step : boundary.syntheticSteps()) steps.push_back(std::move(step));
    c_.keys.performSteps(std::move(steps), std::move(completion));
}

std::optional<ConversionResult> TextConversionService::lastWordConversion(std::string_view word) const {
    // The narrower conversions come first, as the plain mapping below would treat a hyphenated or
    // mixed word as one run typed in the current layout.
    if (auto hyphenated = HyphenatedConverter(c_.converter, c_.scorer).convert(word)) return hyphenated;
    if (auto mixed = c_.converter.convertMixedScript(word)) return mixed;
    const auto& layouts = c_.converter.layoutProvider();
    const auto next = layouts.nextLayout(c_.inputSources.currentLayoutID());
    const auto current = layouts.currentLayout();
    // The mapping needs both ends: the current layout to read the characters from and the next one
    // to land on.
    if (!next || !current) return std::nullopt;
    const auto maps = c_.inputSources.characterMaps(*current, *next);
    return ConversionResult{LayoutConverter::mapCharacters(word, maps->aToB), *next};
}

std::string TextConversionService::convertedSuffix(std::string_view suffix,
                                                   const KeyboardInputSourceInfo& target) const {
    const auto current = suffix.empty() ? std::nullopt : c_.converter.layoutProvider().currentLayout();
    if (!current) return std::string(suffix);
    const auto maps = c_.inputSources.characterMaps(*current, target);
    std::string converted;
    for (const auto& character : Unicode::graphemes(suffix)) {
        const auto mapped = maps->aToB.find(character);
        // Converts a character only if it becomes a final mark and is not one already. If the maps
        // pair "/" with ".", the suffix "/ " becomes ". ", while a typed "," stays even when its
        // key gives a letter in the target layout. Unmapped characters stay too.
        const bool landsOnMark =
            !isFinalPunctuation(character) && mapped != maps->aToB.end() && isFinalPunctuation(mapped->second);
        converted += landsOnMark ? mapped->second : character;
    }
    return converted;
}

void TextConversionService::postPresses(const std::vector<SyntheticStep>& steps) {
    for (const auto& step : steps) {
        // Posted within this call, unlike performEdit, so the typing that follows in the callers
        // comes after the deletions.
        if (step.kind == SyntheticStep::Kind::press) c_.keys.postKeyPress(step.keyCode, step.flags);
    }
}

bool TextConversionService::copyAndPasteConverted(const std::optional<std::string>& before) {
    const auto after = c_.pasteboard.string();
    if (!after || after->empty()) {
        Logger::shared().debug("convertAndReplace: no text in clipboard after copy - nothing to convert");
        return false;
    }
    // A copy with nothing selected leaves the clipboard as it was, so equal text is taken to mean
    // no selection.
    if (before && *after == *before) {
        Logger::shared().debug("convertAndReplace: clipboard text unchanged after copy - nothing was selected");
        return false;
    }
    auto result = c_.converter.convertMixedScript(*after);
    if (!result) result = c_.converter.convert(*after);
    if (!result) {
        Logger::shared().error("convertAndReplace: no keyboard layouts available");
        return false;
    }
    c_.pasteboard.clear();
    c_.pasteboard.setString(result->text);
    // Gives the clipboard time to hold the new text before the paste shortcut asks for it.
    c_.clock.sleep(clipboardWait);
    if (!simulatePaste()) {
        Logger::shared().error("convertAndReplace: failed to post the paste shortcut");
        return false;
    }
    // Only after the paste was posted, so a failed conversion leaves the user's layout alone.
    c_.inputSources.activateInputSource(result->targetLayout);
    const std::string_view trimmed = Unicode::trimmed(result->text);
    // Only a single word is learned: "hello " is trimmed and kept, "hello world" is not a
    // dictionary entry.
    if (!containsWhiteSpace(trimmed)) c_.learned.learn(trimmed, result->targetLayout.primaryLanguage);
    return true;
}

bool TextConversionService::finishConversion(const PasteboardSnapshot& snapshot, bool result) {
    // The application reads the clipboard some time after the shortcut; restored at once, the old
    // content could be pasted instead of the conversion.
    c_.clock.sleep(clipboardWait);
    restorePasteboard(snapshot);
    return result;
}

}  // namespace tessora
