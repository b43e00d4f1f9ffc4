#include "platform/sim/SimKeyboard.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimInputSources.h"

#include <array>
#include <utility>
#include <vector>

namespace tessora {

namespace {

constexpr std::uint16_t rightCommand = 54;

constexpr std::array<std::pair<std::uint16_t, std::uint64_t>, 10> modifierKeys{{
    {KeyCode::shift, EventFlag::shift},
    {KeyCode::rightShift, EventFlag::shift},
    {KeyCode::control, EventFlag::control},
    {KeyCode::rightControl, EventFlag::control},
    {KeyCode::option, EventFlag::option},
    {KeyCode::rightOption, EventFlag::option},
    {KeyCode::command, EventFlag::command},
    {rightCommand, EventFlag::command},
    {KeyCode::capsLock, EventFlag::capsLock},
    {KeyCode::function, EventFlag::function},
}};

constexpr std::uint32_t shiftState = ModifierState::shift >> 8;
constexpr std::uint32_t capsLockState = ModifierState::capsLock >> 8;
constexpr std::uint32_t optionState = ModifierState::option >> 8;

std::uint32_t shiftedModifierState(std::uint64_t flags) {
    const auto stateIf = [flags](std::uint64_t flag, std::uint32_t state) { return (flags & flag) != 0 ? state : 0; };
    return stateIf(EventFlag::shift, shiftState) | stateIf(EventFlag::capsLock, capsLockState) |
           stateIf(EventFlag::option, optionState);
}

}  // namespace

std::optional<std::uint64_t> SimKeyboard::modifierFlag(std::uint16_t keyCode) {
    for (const auto& [key, flag] : modifierKeys) {
        if (key == keyCode) {
            return flag;
        }
    }
    return std::nullopt;
}

std::uint64_t SimKeyboard::strokeFlags(const KeyStroke& stroke) {
    const auto flagIf = [&stroke](std::uint32_t state, std::uint64_t flag) {
        return (stroke.shiftedModifierState & state) != 0 ? flag : 0;
    };
    return flagIf(shiftState, EventFlag::shift) | flagIf(optionState, EventFlag::option);
}

bool SimKeyboard::press(std::uint16_t keyCode) {
    if (!modifierFlag(keyCode)) {
        return false;
    }
    if (keyCode == KeyCode::capsLock) {
        capsLock_ = !capsLock_;
    } else {
        heldModifiers_.insert(keyCode);
    }
    return true;
}

bool SimKeyboard::release(std::uint16_t keyCode) {
    if (!modifierFlag(keyCode)) {
        return false;
    }
    heldModifiers_.erase(keyCode);
    return true;
}

std::uint64_t SimKeyboard::flags() const {
    std::uint64_t flags = capsLock_ ? EventFlag::capsLock : 0;
    for (const std::uint16_t key : heldModifiers_) {
        flags |= *modifierFlag(key);
    }
    return flags;
}

std::string SimKeyboard::text(std::uint16_t keyCode, std::uint64_t flags) const {
    const XkbLayout* layout = currentLayout();
    if (layout == nullptr) {
        return {};
    }
    return layout->translate(keyCode, shiftedModifierState(flags)).value_or(std::string());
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
