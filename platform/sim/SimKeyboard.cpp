#include "platform/sim/SimKeyboard.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimInputSources.h"

#include <vector>

namespace tessora {

std::string SimKeyboard::text(std::uint16_t keyCode, std::uint64_t flags) const {
    const XkbLayout* layout = currentLayout();
    if (layout == nullptr) {
        return {};
    }
    return layout->translate(keyCode, flags & EventFlag::characterLevels).value_or(std::string());
}

std::optional<KeyStroke> SimKeyboard::strokeFor(std::string_view character) const {
    std::vector<const XkbLayout*> layouts{currentLayout()};
    for (const auto& source : sources_.enabledSources()) {
        layouts.push_back(sources_.layout(source.handle));
    }
    for (const XkbLayout* layout : layouts) {
        if (layout == nullptr) {
            continue;
        }
        if (const auto stroke = layout->keyFor(character)) {
            return stroke;
        }
    }
    return std::nullopt;
}

const XkbLayout* SimKeyboard::currentLayout() const {
    const auto current = sources_.currentKeyboardLayout();
    return current ? sources_.layout(current->handle) : nullptr;
}

}  // namespace tessora
