#include "platform/fcitx5/Fcitx5Clipboard.h"

namespace tessora {

bool Fcitx5Clipboard::write(const std::vector<ClipboardItem>& items) {
    items_ = items;
    return true;
}

std::optional<std::string> Fcitx5Clipboard::string() const {
    for (const auto& item : items_) {
        if (const auto text = item.find(plainTextType); text != item.end()) return text->second;
    }
    return std::nullopt;
}

bool Fcitx5Clipboard::setString(const std::string& text) { return write({{{plainTextType, text}}}); }

}  // namespace tessora
