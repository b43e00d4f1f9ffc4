#pragma once

#include "platform/SecureInputService.h"

namespace fcitx {
class Instance;
}

namespace tessora {

// Whether the text field typed in last takes a secret: a password or other sensitive field.
class Fcitx5FocusedField : public SecureInputService {
public:
    // The instance must outlive this.
    explicit Fcitx5FocusedField(fcitx::Instance& instance) : instance_(instance) {}

    bool isEngaged() const override;

private:
    fcitx::Instance& instance_;
};

}  // namespace tessora
