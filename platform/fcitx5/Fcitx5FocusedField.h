#pragma once

#include "platform/Accessibility.h"
#include "platform/SecureInputService.h"

namespace fcitx {
class Instance;
}

namespace tessora {

class Fcitx5SurroundingText;

// What the text field typed in last tells of itself: whether it takes a secret (a
// password or other sensitive field), and how much of its text is selected where it
// reports its selection.
class Fcitx5FocusedField : public SecureInputService, public Accessibility {
public:
    // Both must outlive this.
    Fcitx5FocusedField(fcitx::Instance& instance, const Fcitx5SurroundingText& reports)
        : instance_(instance), reports_(reports) {}

    bool isEngaged() const override;
    std::optional<std::size_t> focusedSelectionLength() const override;

private:
    fcitx::Instance& instance_;
    const Fcitx5SurroundingText& reports_;
};

}  // namespace tessora
