#pragma once

#include "platform/Pasteboard.h"

namespace tessora {

// The program's own clipboard inside the framework. Converting a selection copies it and
// pastes the conversion back; here the copy reads the field's selection and the paste
// commits text, so the user's real clipboard is never touched.
class Fcitx5Pasteboard : public Pasteboard {
public:
    std::vector<PasteboardItem> items() const override { return items_; }
    void clear() override { items_.clear(); }
    bool write(const std::vector<PasteboardItem>& items) override;
    std::optional<std::string> string() const override;
    bool setString(const std::string& text) override;

private:
    std::vector<PasteboardItem> items_;
};

}  // namespace tessora
