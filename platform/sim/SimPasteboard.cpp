/*
 * Holds the clipboard's items in memory, where only clear() and a write that isn't refused change
 * them and raise the count.
 */
#include "platform/sim/SimPasteboard.h"

namespace tessora {

void SimPasteboard::clear() {
    items_.clear();
    ++changeCount_;
}

bool SimPasteboard::write(const std::vector<PasteboardItem>& items) {
    if (writeFails_) {
        return false;
    }
    items_ = items;
    ++changeCount_;
    return true;
}

std::optional<std::string> SimPasteboard::string() const {
    for (const auto& item : items_) {
        if (const auto text = item.find(plainTextType); text != item.end()) {
            return text->second;
        }
    }
    return std::nullopt;
}

// Replaces all items through write(), so it fails when writes are refused.
bool SimPasteboard::setString(const std::string& text) { return write({PasteboardItem{{plainTextType, text}}}); }

}  // namespace tessora
