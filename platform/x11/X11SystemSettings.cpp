/*
 * Answers from the server's rules names and the locale environment, and keeps no keymap between
 * calls.
 */
#include "platform/x11/X11SystemSettings.h"

#include "platform/x11/XkbRulesNames.h"
#include "platform/xkb/XkbKeyboardState.h"

namespace tessora {

X11SystemSettings::X11SystemSettings(X11Display& display, LocaleLanguages::Environment environment)
    : display_(display), environment_(std::move(environment)) {}

bool X11SystemSettings::switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const {
    // Read and compiled at each call, so changed rules names count at once; when either step
    // fails, the answer is false.
    const auto names = XkbRulesNames::read(display_);
    const auto keyboard = names ? XkbKeyboardState::compile(names->layouts, names->options) : nullptr;
    return keyboard && keyboard->switchesLayout(keyCode, modifiers);
}

std::vector<std::string> X11SystemSettings::preferredLanguages() const { return LocaleLanguages::of(environment_); }

}  // namespace tessora
