#pragma once

#include <fcitx-utils/handlertable.h>
#include <fcitx/instance.h>

#include <memory>
#include <vector>

namespace tessora {

// Whether a field's surrounding text can be trusted to describe what the user sees. On
// Wayland one input context serves the whole seat, and the framework keeps the text the
// last field reported when another takes the focus: a terminal that reports none would
// then be sent deletes it drops. So the text counts only once the field has reported it
// since it was focused.
class Fcitx5SurroundingText {
public:
    explicit Fcitx5SurroundingText(fcitx::Instance& instance);
    ~Fcitx5SurroundingText();
    Fcitx5SurroundingText(const Fcitx5SurroundingText&) = delete;
    Fcitx5SurroundingText& operator=(const Fcitx5SurroundingText&) = delete;

    bool isReported(const fcitx::InputContext& field) const;

private:
    // Compared, never reached through: the field may be gone.
    const fcitx::InputContext* focusedUnreported_ = nullptr;
    std::vector<std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>>> watchers_;
};

}  // namespace tessora
