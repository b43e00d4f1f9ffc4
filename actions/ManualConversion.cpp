/*
 * Converts the typed word or the selection at two different moments. A typed word is converted
 * while the edit is being built, so the edit only has to switch the layout and change the text. A
 * selection is read by the edit as it runs, then converted and replaced, and the layout switch
 * follows only if the replacement succeeded.
 */
#include "actions/ManualConversion.h"

#include "judgement/HyphenatedConverter.h"
#include "judgement/LearnedDictionary.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/AlertSound.h"
#include "platform/TextEditor.h"
#include "support/Logger.h"
#include "support/Unicode.h"

namespace tessora {

namespace {

// The size check is needed because find looks for a substring: it would also accept an empty
// string, or two marks in a row such as ".,".
bool isFinalPunctuation(std::string_view character) {
    return character.size() == 1 && ManualConversion::finalPunctuation.find(character) != std::string_view::npos;
}

bool containsWhiteSpace(std::string_view text) {
    for (const char32_t scalar : Unicode::scalars(text)) {
        if (Unicode::isWhiteSpace(scalar)) return true;
    }
    return false;
}

}  // namespace

std::optional<ManualConversion::Conversion> ManualConversion::convert(std::string_view word, std::string_view suffix) {
    if (!word.empty()) return typedWordConversion(word, suffix);
    logger().info("Text buffer is empty, using selection mode");
    return Conversion{std::nullopt, selectionEdit()};
}

std::optional<ManualConversion::Conversion> ManualConversion::typedWordConversion(std::string_view word,
                                                                                  std::string_view suffix) {
    const auto result = lastWordConversion(word);
    if (!result) {
        logger().error("manual conversion: no keyboard layouts available for the typed word");
        return std::nullopt;
    }
    std::string converted = LayoutConverter::restoreTrailingPunctuation(word, result->text);
    TextChange change{std::string(word) + std::string(suffix), converted + convertedSuffix(suffix, result->targetLayout)};
    // Learned as the edit is built, whether or not it is ever run, and before the next line moves
    // converted away.
    c_.learned.learn(converted, result->targetLayout.primaryLanguage);
    return Conversion{std::move(converted), switchingEdit(std::move(change), result->targetLayout)};
}

WordEdit ManualConversion::switchingEdit(TextChange change, const KeyboardInputSourceInfo& target) {
    // target is copied, as the parameter refers to a result local to typedWordConversion that is
    // gone when the edit runs.
    return WordEdit{[this, target, change = std::move(change)](std::function<void()> done) {
                        c_.inputSources.activateInputSourceDirect(target);
                        c_.editor.change(change, std::move(done));
                    },
                    target, {}, finishEditNow()};
}

WordEdit ManualConversion::selectionEdit() {
    return WordEdit{[this](std::function<void()> done) {
                        c_.editor.readSelection([this, done = std::move(done)](std::optional<std::string> selected) mutable {
                            replaceSelection(selected, std::move(done));
                        });
                    },
                    std::nullopt, {}, finishEditNow()};
}

void ManualConversion::replaceSelection(const std::optional<std::string>& selected, std::function<void()> done) {
    // No selection, an empty one and one that cannot be converted all end in the beep, and done
    // still runs so that the edit can finish.
    const auto result = selected ? selectionConversion(*selected) : std::nullopt;
    if (!result) {
        beep();
        done();
        return;
    }
    // The result is copied into the callback, which may come after this method has returned.
    c_.editor.replaceSelection(result->text, [this, result = *result, done = std::move(done)](bool replaced) {
        selectionReplaced(replaced, result);
        done();
    });
}

void ManualConversion::selectionReplaced(bool replaced, const ConversionResult& result) {
    if (!replaced) {
        beep();
        return;
    }
    c_.inputSources.activateInputSourceDirect(result.targetLayout);
    const std::string_view trimmed = Unicode::trimmed(result.text);
    // Only a single word is learned: "привет " goes in as "привет", while "привет мир" is left
    // out.
    if (!containsWhiteSpace(trimmed)) c_.learned.learn(trimmed, result.targetLayout.primaryLanguage);
}

std::optional<ConversionResult> ManualConversion::selectionConversion(const std::string& selected) const {
    if (selected.empty()) return std::nullopt;
    auto result = c_.converter.convertMixedScript(selected);
    if (!result) result = c_.converter.convert(selected);
    if (!result) logger().error("manual conversion: no keyboard layouts available for the selection");
    return result;
}

std::optional<ConversionResult> ManualConversion::lastWordConversion(std::string_view word) const {
    // The hyphenated and mixed-script results bring their own target layout; only a word both
    // decline goes to the layout after the current one.
    if (auto hyphenated = HyphenatedConverter(c_.converter, c_.scorer).convert(word)) return hyphenated;
    if (auto mixed = c_.converter.convertMixedScript(word)) return mixed;
    const auto& layouts = c_.converter.layoutProvider();
    const auto next = layouts.nextLayout(c_.inputSources.currentLayoutID());
    const auto current = layouts.currentLayout();
    if (!next || !current) return std::nullopt;
    const auto maps = c_.inputSources.characterMaps(*current, *next);
    // With no callback set, Caps Lock counts as off.
    const bool capsLockOn = c_.isCapsLockOn && c_.isCapsLockOn();
    return ConversionResult{LayoutConverter::mapCharacters(word, maps->aToB, capsLockOn), *next};
}

std::string ManualConversion::convertedSuffix(std::string_view suffix,
                                                   const KeyboardInputSourceInfo& target) const {
    // Read while the edit is being built, so this is still the layout in use before the edit's own
    // switch. Without one the suffix stays as typed.
    const auto current = suffix.empty() ? std::nullopt : c_.converter.layoutProvider().currentLayout();
    if (!current) return std::string(suffix);
    const auto maps = c_.inputSources.characterMaps(*current, target);
    std::string converted;
    for (const auto& character : Unicode::graphemes(suffix)) {
        const auto mapped = maps->aToB.find(character);
        // Only a character that becomes a final mark is changed: where the map takes "/" to ".",
        // the suffix "/ " becomes ". ", but a typed "." stays whatever it maps to.
        const bool landsOnMark =
            !isFinalPunctuation(character) && mapped != maps->aToB.end() && isFinalPunctuation(mapped->second);
        converted += landsOnMark ? mapped->second : character;
    }
    return converted;
}

std::function<void()> ManualConversion::finishEditNow() {
    return [&editor = c_.editor] { editor.finishNow(); };
}

void ManualConversion::beep() {
    logger().notice("No conversion possible - playing system beep");
    c_.alertSound.beep();
}

}  // namespace tessora
