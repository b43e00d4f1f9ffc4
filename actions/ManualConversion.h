#pragma once

#include "layouts/ConversionResult.h"
#include "platform/Clipboard.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class AlertSound;
class Clock;
class KeySimulator;
class LayoutConverter;
class LearnedDictionary;
class SystemInputSourceProvider;
class TypedTextDeletion;
class WordLanguageScorer;

// What the hotkey converts when there is no automatic edit to take back: the word being
// typed, retyped in the next layout, or else the selection, through the clipboard, which
// is given back afterwards. Either conversion teaches the dictionary the converted word.
class ManualConversion {
public:
    using ClipboardSnapshot = std::vector<ClipboardItem>;

    static constexpr double clipboardWait = 0.05;
    static constexpr std::string_view finalPunctuation = ".,!?;:";

    // Everything must outlive the conversion.
    struct Collaborators {
        const LayoutConverter& converter;
        SystemInputSourceProvider& inputSources;
        Clipboard& clipboard;
        const WordLanguageScorer& scorer;
        LearnedDictionary& learned;
        KeySimulator& keys;
        const TypedTextDeletion& deletion;
        Clock& clock;
        AlertSound& alertSound;
        // Caps Lock as the keys last reported it; none where it is never on.
        std::function<bool()> isCapsLockOn{};
    };

    explicit ManualConversion(Collaborators collaborators) : c_(collaborators) {}

    // Blocking. Converts the typed word (with the separators after it), else the
    // selection; beeps when there was nothing to convert. The word as it now stands when
    // the typed word was converted.
    std::optional<std::string> convert(std::string_view word, std::string_view suffix);

private:
    // The word as it now stands, or none when no layout could take it.
    std::optional<std::string> replaceTypedWordWithNextLayout(std::string_view word, std::string_view suffix);
    bool convertAndReplace();
    ClipboardSnapshot snapshotClipboard() const;
    void restoreClipboard(const ClipboardSnapshot& snapshot);
    bool simulateCopy();
    bool simulatePaste();
    std::optional<ConversionResult> lastWordConversion(std::string_view word) const;
    std::string convertedSuffix(std::string_view suffix, const KeyboardInputSourceInfo& target) const;
    bool copyAndPasteConverted(const std::optional<std::string>& before);
    bool finishConversion(const ClipboardSnapshot& snapshot, bool result);

    Collaborators c_;
};

}  // namespace tessora
