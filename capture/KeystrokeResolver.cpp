/*
 * Turns a key-down into the text it types by reading its key code against a layout's key table,
 * and falls back to the text the event carries when there is no layout or the table gives nothing.
 * One path uses the active layout, which is looked up by id and cached until the id changes; the
 * other takes its layout from the caller and changes no state. The first also logs, once per
 * resolver, that event and layout disagree.
 */
#include "capture/KeystrokeResolver.h"

#include "layouts/SystemInputSourceProvider.h"
#include "platform/KeyCodes.h"
#include "support/GraphemeCursor.h"
#include "support/Logger.h"
#include "support/Unicode.h"

namespace tessora {

namespace {

constexpr std::size_t eventTextUnits = 32;

// The event holds at most this many UTF-16 units of text; a surrogate pair is not split.
std::string firstUnits(std::string_view text, std::size_t units) {
    std::u16string utf16 = Unicode::toUtf16(text);
    if (utf16.size() <= units) return std::string(text);
    utf16.resize(units);
    // The cut can fall inside a surrogate pair: when unit 32 is a high half, it is dropped and 31
    // units remain.
    if (!utf16.empty() && utf16.back() >= 0xD800 && utf16.back() <= 0xDBFF) utf16.pop_back();
    return Unicode::fromUtf16(utf16);
}

bool isSingleCharacter(std::string_view text) {
    GraphemeCursor cursor(text);
    return cursor.next() && !cursor.next();
}

}  // namespace

std::optional<std::string> KeystrokeResolver::resolve(const KeyboardEvent& event) {
    const auto layout = currentLayout();
    if (!layout) return eventCharacter(event);
    auto translated = translate(event, *layout);
    if (translated) reportDisagreement(event, *translated);
    return translated ? translated : eventCharacter(event);
}

std::optional<std::string> KeystrokeResolver::resolveIn(const KeyboardEvent& event,
                                                        const KeyboardInputSourceInfo& layout) const {
    auto translated = translate(event, layout);
    return translated ? translated : eventCharacter(event);
}

std::optional<std::string> KeystrokeResolver::translate(const KeyboardEvent& event,
                                                        const KeyboardInputSourceInfo& layout) const {
    return provider_.translateKey(event.keyCode, event.flags & EventFlag::characterLevels, layout);
}

void KeystrokeResolver::reportDisagreement(const KeyboardEvent& event, const std::string& translated) {
    if (disagreementReported_ || event.text.empty() || event.text == translated) return;
    const auto own = eventCharacter(event);
    // Only a single character is worth comparing, and a composed é equals an e with a combining
    // accent, so neither case uses up the one report.
    if (!own || !isSingleCharacter(*own) || Unicode::canonicallyEqual(*own, translated)) return;
    disagreementReported_ = true;
    logger().notice("resolver: the event's own character disagrees with the active layout — expected, and why key "
                    "codes are read against the layout instead (said once)");
}

std::optional<KeyboardInputSourceInfo> KeystrokeResolver::currentLayout() {
    const auto id = provider_.currentLayoutID();
    // With no id to go by, the last layout found stands.
    if (!id) return cached_;
    if (cached_ && cached_->id == *id) return cached_;
    // Cleared before the search, so an id missing from the selectable layouts gives none rather
    // than the old layout, and the next call searches again.
    cached_.reset();
    for (auto& layout : provider_.selectableLayouts()) {
        if (layout.id == *id) {
            cached_ = std::move(layout);
            break;
        }
    }
    return cached_;
}

std::optional<std::string> KeystrokeResolver::eventCharacter(const KeyboardEvent& event) {
    if (event.text.empty()) return std::nullopt;
    // Fewer bytes than units cannot hold more units than that.
    if (event.text.size() <= eventTextUnits) return event.text;
    return firstUnits(event.text, eventTextUnits);
}

}  // namespace tessora
