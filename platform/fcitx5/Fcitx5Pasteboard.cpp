/*
 * Keeps the written items in memory and finds plain text among them.
 */
#include "platform/fcitx5/Fcitx5Pasteboard.h"

namespace tessora {

bool Fcitx5Pasteboard::write(const std::vector<PasteboardItem>& items) {
    items_ = items;
    return true;
}

std::optional<std::string> Fcitx5Pasteboard::string() const {
    // The first item that has plain text wins; items without it are passed over.
    for (const auto& item : items_) {
        if (const auto text = item.find(plainTextType); text != item.end()) return text->second;
    }
    return std::nullopt;
}

bool Fcitx5Pasteboard::setString(const std::string& text) { return write({{{plainTextType, text}}}); }

}  // namespace tessora
