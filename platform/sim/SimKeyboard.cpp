/*
 * Answers what keys do and type over the desktop's present set of layouts. Presses, releases and
 * flag queries go through state(), which rebuilds the keymap if the layouts changed and pushes in
 * Caps Lock and the current layout before use. Caps Lock is kept in capsLock_ so that it outlasts
 * a rebuild. The text and stroke lookups skip that state and read the compiled layouts directly.
 */
#include "platform/sim/SimKeyboard.h"

#include "platform/KeyCodes.h"
#include "platform/sim/SimInputSources.h"

#include <algorithm>

namespace tessora {

void SimKeyboard::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    state_.reset();
}

void SimKeyboard::setCapsLock(bool on) { capsLock_ = on; }

SimKeyboard::Stroke SimKeyboard::press(std::uint16_t keyCode) { return update(keyCode, true); }

SimKeyboard::Stroke SimKeyboard::release(std::uint16_t keyCode) { return update(keyCode, false); }

SimKeyboard::Stroke SimKeyboard::update(std::uint16_t keyCode, bool down) {
    XkbKeyboardState* keyboard = state();
    if (keyboard == nullptr) return {};
    const auto change = down ? keyboard->press(keyCode) : keyboard->release(keyCode);
    // Read back because state() pushes capsLock_ into the keymap on every call; a lock toggled by
    // this key would otherwise be undone by the next one.
    capsLock_ = (keyboard->flags() & EventFlag::capsLock) != 0;
    // A layout switch is only reported: unless the current layout in sources_ is changed too, the
    // next state() call sets the old one again.
    return {keyboard->isModifierKey(keyCode), change.modifiers || change.layout, change.layout};
}

std::uint64_t SimKeyboard::flags() const {
    const XkbKeyboardState* keyboard = state();
    return keyboard != nullptr ? keyboard->flags() : (capsLock_ ? EventFlag::capsLock : 0);
}

bool SimKeyboard::switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const {
    const XkbKeyboardState* keyboard = state();
    return keyboard != nullptr && keyboard->switchesLayout(keyCode, modifiers);
}

std::vector<std::string> SimKeyboard::layoutNames() const {
    std::vector<std::string> names;
    for (const auto& source : sources_.enabledSources()) {
        if (const XkbLayout* layout = sources_.layout(source.handle)) names.push_back(layout->name());
    }
    return names;
}

// Tests add layouts after the desktop is made, so the keymap follows them; the locked
// layout is the desktop's, which the program and the user both change.
XkbKeyboardState* SimKeyboard::state() const {
    const std::vector<std::string> names = layoutNames();
    // Order counts as well as content, since the index below is a position in names. A failed
    // compile leaves state_ null and is tried again on the next call.
    if (!state_ || names != compiledFor_) {
        state_ = XkbKeyboardState::compile(names, options_);
        compiledFor_ = names;
    }
    if (!state_) return nullptr;
    const auto current = sources_.currentKeyboardLayout();
    const XkbLayout* layout = current ? sources_.layout(current->handle) : nullptr;
    // With names us and ru and ru current the index is 1; with no current layout it is 0.
    const auto index = layout ? std::find(names.begin(), names.end(), layout->name()) - names.begin() : 0;
    state_->synchronize(capsLock_, static_cast<std::uint32_t>(index));
    return state_.get();
}

std::string SimKeyboard::text(std::uint16_t keyCode, std::uint64_t flags) const {
    const XkbLayout* layout = currentLayout();
    if (layout == nullptr) {
        return {};
    }
    return layout->translate(keyCode, flags & EventFlag::characterLevels).value_or(std::string());
}

std::optional<KeyStroke> SimKeyboard::strokeFor(std::string_view character) const {
    // The current layout goes first to win over the others. It turns up again among the enabled
    // ones, which changes nothing: it had no stroke the first time.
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

std::optional<KeyStroke> SimKeyboard::strokeOn(std::string_view layoutName, std::string_view character) const {
    for (const auto& source : sources_.enabledSources()) {
        const XkbLayout* layout = sources_.layout(source.handle);
        // The first layout of that name settles it, even when it lacks the character.
        if (layout != nullptr && layout->name() == layoutName) return layout->keyFor(character);
    }
    return std::nullopt;
}

const XkbLayout* SimKeyboard::currentLayout() const {
    const auto current = sources_.currentKeyboardLayout();
    return current ? sources_.layout(current->handle) : nullptr;
}

}  // namespace tessora
