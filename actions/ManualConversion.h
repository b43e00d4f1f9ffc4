#pragma once

#include "actions/WordEdit.h"
#include "layouts/ConversionResult.h"
#include "platform/TextEditor.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

class AlertSound;
class LayoutConverter;
class LearnedDictionary;
class SystemInputSourceProvider;
class WordLanguageScorer;

// What the hotkey converts when there is no automatic edit to take back: the word being
// typed, retyped in the next layout, or else the selection of the focused field. Either
// conversion teaches the dictionary the converted word.
class ManualConversion {
public:
    static constexpr std::string_view finalPunctuation = ".,!?;:";

    // Everything must outlive the conversion and its edits.
    struct Collaborators {
        const LayoutConverter& converter;
        SystemInputSourceProvider& inputSources;
        const WordLanguageScorer& scorer;
        LearnedDictionary& learned;
        TextEditor& editor;
        AlertSound& alertSound;
        // Caps Lock as the keys last reported it; none where it is never on.
        std::function<bool()> isCapsLockOn{};
    };

    // The edit that converts, and the word being typed as it stands once it has run; none
    // for the selection.
    struct Conversion {
        std::optional<std::string> word;
        WordEdit edit;
    };

    explicit ManualConversion(Collaborators collaborators) : c_(std::move(collaborators)) {}

    // The typed word (with the separators after it), else the selection, which the edit
    // reads as it runs and beeps when there is none; none when no layout takes the word.
    std::optional<Conversion> convert(std::string_view word, std::string_view suffix);

private:
    std::optional<Conversion> typedWordConversion(std::string_view word, std::string_view suffix);
    // Switches to the layout and makes the change.
    WordEdit switchingEdit(TextChange change, const KeyboardInputSourceInfo& target);
    WordEdit selectionEdit();
    void replaceSelection(const std::optional<std::string>& selected, std::function<void()> done);
    void selectionReplaced(bool replaced, const ConversionResult& result);
    std::optional<ConversionResult> lastWordConversion(std::string_view word) const;
    std::optional<ConversionResult> selectionConversion(const std::string& selected) const;
    std::string convertedSuffix(std::string_view suffix, const KeyboardInputSourceInfo& target) const;
    std::function<void()> finishEditNow();
    void beep();

    Collaborators c_;
};

}  // namespace tessora
