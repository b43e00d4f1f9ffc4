#include "platform/sim/SimClipboard.h"

namespace tessora {

void SimClipboard::clear() {
    items_.clear();
    ++changeCount_;
}

bool SimClipboard::write(const std::vector<ClipboardItem>& items) {
    if (writeFails_) {
        return false;
    }
    items_ = items;
    ++changeCount_;
    return true;
}

std::optional<std::string> SimClipboard::string() const {
    for (const auto& item : items_) {
        if (const auto text = item.find(plainTextType); text != item.end()) {
            return text->second;
        }
    }
    return std::nullopt;
}

bool SimClipboard::setString(const std::string& text) { return write({ClipboardItem{{plainTextType, text}}}); }

}  // namespace tessora
