#include "capture/KeystrokeResolver.h"

#include "layouts/SystemInputSourceProvider.h"
#include "platform/KeyCodes.h"

namespace tessora {

std::optional<std::string> KeystrokeResolver::resolve(const KeyboardEvent& event) {
    const auto layout = currentLayout();
    return layout ? resolveIn(event, *layout) : eventCharacter(event);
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
    return event.text;
}

}  // namespace tessora
