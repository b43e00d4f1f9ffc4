#pragma once

#include "platform/Clipboard.h"

namespace tessora {

// The program's own clipboard inside the framework. Converting a selection copies it and
// pastes the conversion back; here the copy reads the field's selection and the paste
// commits text, so the user's real clipboard is never touched.
class Fcitx5Clipboard : public Clipboard {
public:
    std::vector<ClipboardItem> items() const override { return items_; }
    void clear() override { items_.clear(); }
    bool write(const std::vector<ClipboardItem>& items) override;
    std::optional<std::string> string() const override;
    bool setString(const std::string& text) override;

private:
    std::vector<ClipboardItem> items_;
};

}  // namespace tessora
