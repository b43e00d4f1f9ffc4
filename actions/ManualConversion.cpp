#include "actions/ManualConversion.h"

#include "actions/KeySimulator.h"
#include "actions/TypedTextDeletion.h"
#include "judgement/HyphenatedConverter.h"
#include "judgement/LearnedDictionary.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/AlertSound.h"
#include "platform/KeyCodes.h"
#include "support/Clock.h"
#include "support/Logger.h"
#include "support/Unicode.h"

namespace tessora {

namespace {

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

std::optional<std::string> ManualConversion::convert(std::string_view word, std::string_view suffix) {
    if (!word.empty()) return replaceTypedWordWithNextLayout(word, suffix);
    logger().info("Text buffer is empty, using selection mode");
    if (convertAndReplace()) return std::nullopt;
    logger().notice("No conversion possible - playing system beep");
    c_.alertSound.beep();
    return std::nullopt;
}

std::optional<std::string> ManualConversion::replaceTypedWordWithNextLayout(std::string_view word,
                                                                           std::string_view suffix) {
    const auto result = lastWordConversion(word);
    if (!result) {
        logger().error("replaceTypedWordWithNextLayout: no keyboard layouts available");
        return std::nullopt;
    }
    const std::string converted = LayoutConverter::restoreTrailingPunctuation(word, result->text);
    const std::string newSuffix = convertedSuffix(suffix, result->targetLayout);
    c_.inputSources.activateInputSourceDirect(result->targetLayout);
    c_.keys.postPresses(c_.deletion.deleteTypedText(Unicode::graphemeCount(word) + Unicode::graphemeCount(suffix)));
    c_.keys.simulateTyping(converted + newSuffix);
    c_.learned.learn(converted, result->targetLayout.primaryLanguage);
    logger().debug("replaceTypedWordWithNextLayout: completed via delete+typing");
    return converted;
}

bool ManualConversion::convertAndReplace() {
    const ClipboardSnapshot snapshot = snapshotClipboard();
    const auto before = c_.clipboard.string();
    if (!simulateCopy()) {
        logger().error("convertAndReplace: failed to post the copy shortcut");
        return finishConversion(snapshot, false);
    }
    c_.clock.sleep(clipboardWait);
    return finishConversion(snapshot, copyAndPasteConverted(before));
}

ManualConversion::ClipboardSnapshot ManualConversion::snapshotClipboard() const {
    ClipboardSnapshot items = c_.clipboard.items();
    if (items.empty()) {
        logger().debug("snapshotClipboard: pasteBoard is empty");
        return {};
    }
    logger().debug("snapshotClipboard: captured {} items", items.size());
    return items;
}

void ManualConversion::restoreClipboard(const ClipboardSnapshot& snapshot) {
    c_.clipboard.clear();
    if (snapshot.empty()) {
        logger().debug("restoreClipboard: snapshot empty → cleared clipboard");
        return;
    }
    const bool success = c_.clipboard.write(snapshot);
    c_.clock.sleep(clipboardWait);
    logger().debug("restoreClipboard: restored {} items (success={})", snapshot.size(), success);
}

bool ManualConversion::simulateCopy() {
    logger().debug("simulateCopy: sending the copy shortcut");
    return c_.keys.postKeyPress(KeyCode::c, EventFlag::super);
}

bool ManualConversion::simulatePaste() {
    logger().debug("simulatePaste: sending the paste shortcut");
    return c_.keys.postKeyPress(KeyCode::v, EventFlag::super);
}

std::optional<ConversionResult> ManualConversion::lastWordConversion(std::string_view word) const {
    if (auto hyphenated = HyphenatedConverter(c_.converter, c_.scorer).convert(word)) return hyphenated;
    if (auto mixed = c_.converter.convertMixedScript(word)) return mixed;
    const auto& layouts = c_.converter.layoutProvider();
    const auto next = layouts.nextLayout(c_.inputSources.currentLayoutID());
    const auto current = layouts.currentLayout();
    if (!next || !current) return std::nullopt;
    const auto maps = c_.inputSources.characterMaps(*current, *next);
    const bool capsLockOn = c_.isCapsLockOn && c_.isCapsLockOn();
    return ConversionResult{LayoutConverter::mapCharacters(word, maps->aToB, capsLockOn), *next};
}

std::string ManualConversion::convertedSuffix(std::string_view suffix,
                                                   const KeyboardInputSourceInfo& target) const {
    const auto current = suffix.empty() ? std::nullopt : c_.converter.layoutProvider().currentLayout();
    if (!current) return std::string(suffix);
    const auto maps = c_.inputSources.characterMaps(*current, target);
    std::string converted;
    for (const auto& character : Unicode::graphemes(suffix)) {
        const auto mapped = maps->aToB.find(character);
        const bool landsOnMark =
            !isFinalPunctuation(character) && mapped != maps->aToB.end() && isFinalPunctuation(mapped->second);
        converted += landsOnMark ? mapped->second : character;
    }
    return converted;
}

bool ManualConversion::copyAndPasteConverted(const std::optional<std::string>& before) {
    const auto after = c_.clipboard.string();
    if (!after || after->empty()) {
        logger().debug("convertAndReplace: no text in clipboard after copy - nothing to convert");
        return false;
    }
    if (before && *after == *before) {
        logger().debug("convertAndReplace: clipboard text unchanged after copy - nothing was selected");
        return false;
    }
    auto result = c_.converter.convertMixedScript(*after);
    if (!result) result = c_.converter.convert(*after);
    if (!result) {
        logger().error("convertAndReplace: no keyboard layouts available");
        return false;
    }
    c_.clipboard.clear();
    c_.clipboard.setString(result->text);
    c_.clock.sleep(clipboardWait);
    if (!simulatePaste()) {
        logger().error("convertAndReplace: failed to post the paste shortcut");
        return false;
    }
    c_.inputSources.activateInputSourceDirect(result->targetLayout);
    const std::string_view trimmed = Unicode::trimmed(result->text);
    if (!containsWhiteSpace(trimmed)) c_.learned.learn(trimmed, result->targetLayout.primaryLanguage);
    return true;
}

bool ManualConversion::finishConversion(const ClipboardSnapshot& snapshot, bool result) {
    c_.clock.sleep(clipboardWait);
    restoreClipboard(snapshot);
    return result;
}

}  // namespace tessora
