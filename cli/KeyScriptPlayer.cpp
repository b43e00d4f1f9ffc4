#include "cli/KeyScriptPlayer.h"

#include "platform/xkb/ModifierKeys.h"

#include "platform/sim/SimDesktop.h"
#include "support/Unicode.h"

#include <fmt/format.h>

#include <ranges>

namespace tessora {

namespace {

// The characters whose keys the script needs.
std::vector<std::string> characters(const KeyAction& action) {
    if (const auto* text = std::get_if<TypeText>(&action)) return Unicode::graphemes(text->text);
    if (const auto* press = std::get_if<PressKey>(&action)) {
        if (const auto* character = std::get_if<std::string>(&press->key)) return {*character};
    }
    return {};
}

}  // namespace

bool KeyScriptPlayer::play(const KeyScript& script, std::string& error) {
    if (const auto character = untypeable(script)) {
        error = fmt::format("no layout types '{}'", *character);
        return false;
    }
    for (const KeyAction& action : script.actions()) {
        std::visit([this](const auto& each) { perform(each); }, action);
    }
    desktop_.time().runUntilIdle();
    return true;
}

std::optional<std::string> KeyScriptPlayer::untypeable(const KeyScript& script) const {
    for (const KeyAction& action : script.actions()) {
        for (const std::string& character : characters(action)) {
            if (!desktop_.keyCodeFor(character, keysLayout_)) return character;
        }
    }
    return std::nullopt;
}

// Every character has a key: play checked that first.
void KeyScriptPlayer::perform(const TypeText& action) {
    if (keysLayout_) {
        desktop_.typeKeys(action.text, *keysLayout_);
    } else {
        desktop_.typeText(action.text);
    }
}

void KeyScriptPlayer::perform(const PressKey& action) {
    for (const std::uint16_t modifier : action.modifiers) desktop_.pressModifier(modifier);
    const auto* character = std::get_if<std::string>(&action.key);
    const std::uint16_t key = character ? *desktop_.keyCodeFor(*character, keysLayout_) : std::get<std::uint16_t>(action.key);
    if (ModifierKeys::flagOf(key)) {
        desktop_.pressModifier(key);
        desktop_.releaseModifier(key);
    } else {
        desktop_.pressKey(key);
    }
    for (const std::uint16_t modifier : std::views::reverse(action.modifiers)) desktop_.releaseModifier(modifier);
}

void KeyScriptPlayer::perform(const TapModifier& action) {
    for (int tap = 0; tap < action.taps; ++tap) {
        desktop_.pressModifier(action.keyCode);
        desktop_.releaseModifier(action.keyCode);
    }
}

void KeyScriptPlayer::perform(const ClickField&) { desktop_.click(); }

void KeyScriptPlayer::perform(const Wait& action) { desktop_.time().advance(action.milliseconds / 1000.0); }

void KeyScriptPlayer::perform(const SetSecureInput& action) {
    if (action.engaged) {
        desktop_.secureInput().engage(desktop_.frontApplication().pid);
    } else {
        desktop_.secureInput().release();
    }
}

}  // namespace tessora
