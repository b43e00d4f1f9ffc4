/*
 * Plays parsed actions on the simulated desktop in script order, through one perform overload for
 * each kind of action. Before the first of them, play looks up a key for every character in the
 * script, and the overloads rely on that check instead of reporting errors themselves. The desktop
 * is borrowed and keeps its state between calls, so several scripts can be played one after
 * another.
 */
#include "cli/KeyScriptPlayer.h"

#include "platform/xkb/ModifierKeys.h"

#include "platform/sim/SimDesktop.h"
#include "support/GraphemeCursor.h"

#include <fmt/format.h>

#include <ranges>

namespace tessora {

namespace {

// The characters whose keys the action needs.
std::string_view characters(const KeyAction& action) {
    if (const auto* text = std::get_if<TypeText>(&action)) return text->text;
    if (const auto* press = std::get_if<PressKey>(&action)) {
        if (const auto* character = std::get_if<std::string>(&press->key)) return *character;
    }
    return {};
}

// The cursor is let go before the key is typed, so that the program reading the key finds
// the segmenter free instead of making another.
std::string_view firstCharacter(std::string_view text) { return GraphemeCursor(text).next().value_or(text); }

}  // namespace

bool KeyScriptPlayer::play(const KeyScript& script, std::string& error) {
    if (const auto character = untypeable(script)) {
        error = fmt::format("no layout types '{}'", *character);
        return false;
    }
    for (const KeyAction& action : script.actions()) {
        // The visitor is generic, so a new alternative in KeyAction does not compile until it has
        // a perform overload of its own.
        std::visit([this](const auto& each) { perform(each); }, action);
    }
    desktop_.time().runUntilIdle();
    return true;
}

// Actions without characters, such as a wait or a press given by key code, contribute an empty
// view and pass.
std::optional<std::string> KeyScriptPlayer::untypeable(const KeyScript& script) const {
    for (const KeyAction& action : script.actions()) {
        GraphemeCursor cursor(characters(action));
        while (const auto character = cursor.next()) {
            if (!desktop_.keyCodeFor(*character, keysLayout_)) return std::string(*character);
        }
    }
    return std::nullopt;
}

// Every character has a key: play checked that first.
void KeyScriptPlayer::perform(const TypeText& action) {
    for (std::string_view rest = action.text; !rest.empty();) {
        const std::string_view character = firstCharacter(rest);
        if (keysLayout_) {
            desktop_.typeKeys(character, *keysLayout_);
        } else {
            desktop_.typeText(character);
        }
        desktop_.forgetEvents();
        rest.remove_prefix(character.size());
    }
}

// Modifiers go down in the order written and come up in reverse, around the key.
void KeyScriptPlayer::perform(const PressKey& action) {
    for (const std::uint16_t modifier : action.modifiers) desktop_.pressModifier(modifier);
    const auto* character = std::get_if<std::string>(&action.key);
    // Dereferencing the lookup depends on play having found a key for this character with the same
    // keysLayout_.
    const std::uint16_t key = character ? *desktop_.keyCodeFor(*character, keysLayout_) : std::get<std::uint16_t>(action.key);
    // A modifier as the final key is pressed and released as a modifier: "{alt+shift}" gives Alt
    // down, Shift down, Shift up, Alt up.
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

// Dividing by a floating-point 1000 keeps fractions of a second: 250 milliseconds become 0.25,
// where integer division would give 0.
void KeyScriptPlayer::perform(const Wait& action) { desktop_.time().advance(action.milliseconds / 1000.0); }

void KeyScriptPlayer::perform(const SetSecureInput& action) {
    if (action.engaged) {
        desktop_.secureInput().engage();
    } else {
        desktop_.secureInput().release();
    }
}

}  // namespace tessora
