/*
 * Turns the text of a key script into a list of actions without touching a desktop, so a bad
 * script is refused before anything is typed. KeyScript::parse splits the text into plain runs and
 * braced pieces; braced lower-cases a piece and hands it to the wait, named-action or chord
 * reader. A reader that fails fills in error and returns nothing, and parse passes that straight
 * on.
 */
#include "cli/KeyScript.h"

#include "platform/KeyCodes.h"
#include "support/Unicode.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <utility>

namespace tessora {

namespace {

struct Name {
    std::string_view name;
    std::uint16_t keyCode;
};

// The count must match the entries: a count left too high adds entries with an empty name and key
// code 0, which an empty name would then match.
constexpr std::array<Name, 12> keyNames{{
    {"enter", KeyCode::enter},
    {"tab", KeyCode::tab},
    {"esc", KeyCode::escape},
    {"backspace", KeyCode::backspace},
    {"delete", KeyCode::forwardDelete},
    {"left", KeyCode::left},
    {"right", KeyCode::right},
    {"up", KeyCode::up},
    {"down", KeyCode::down},
    {"home", KeyCode::home},
    {"end", KeyCode::end},
    {"space", KeyCode::space},
}};

// Names accepted before a plus sign, and also as the last part of a chord. "ctrl" and "control"
// share a key code, so both spellings give equal actions.
constexpr std::array<Name, 8> modifierNames{{
    {"super", KeyCode::leftSuper},
    {"ralt", KeyCode::rightAlt},
    {"caps", KeyCode::capsLock},
    {"ctrl", KeyCode::leftControl},
    {"control", KeyCode::leftControl},
    {"shift", KeyCode::leftShift},
    {"alt", KeyCode::leftAlt},
    {"fn", KeyCode::function},
}};

template <std::size_t size>
std::optional<std::uint16_t> lookUp(const std::array<Name, size>& names, std::string_view name) {
    for (const auto& entry : names) {
        if (entry.name == name) return entry.keyCode;
    }
    return std::nullopt;
}

// Line breaks and tabs are typed with their keys, which type no text of their own.
std::optional<std::uint16_t> controlKey(char character) {
    if (character == '\n') return KeyCode::enter;
    if (character == '\t') return KeyCode::tab;
    return std::nullopt;
}

// Tries whole names only. A modifier on its own becomes a tap here, while the same word inside a
// chord is held down, so "alt" gives a TapModifier but "alt+shift" finds no match and goes on to
// chord.
std::optional<KeyAction> namedAction(std::string_view name) {
    if (const auto key = lookUp(keyNames, name)) return PressKey{{}, *key};
    if (name == "alt") return TapModifier{KeyCode::leftAlt, 1};
    if (name == "alt2") return TapModifier{KeyCode::leftAlt, 2};
    if (name == "fn") return TapModifier{KeyCode::function, 1};
    if (name == "ralt") return TapModifier{KeyCode::rightAlt, 1};
    if (name == "caps") return TapModifier{KeyCode::capsLock, 1};
    if (name == "click") return ClickField{};
    if (name == "select-all") return PressKey{{KeyCode::leftControl}, KeyCode::a};
    if (name == "secure-on") return SetSecureInput{true};
    if (name == "secure-off") return SetSecureInput{false};
    return std::nullopt;
}

// A wait runs the program's timers through all of its virtual time, so an absurd one
// would never end; no script needs more than an hour.
constexpr std::uint64_t longestWait = 3'600'000;

std::optional<KeyAction> wait(std::string_view milliseconds, std::string_view piece, std::string& error) {
    Wait action;
    const char* end = milliseconds.data() + milliseconds.size();
    const auto [stop, failure] = std::from_chars(milliseconds.data(), end, action.milliseconds);
    // from_chars takes no sign or leading space for an unsigned number and reports overflow as a
    // failure. It stops quietly at the first non-digit, so "10ms" is caught only by comparing stop
    // with end.
    if (milliseconds.empty() || failure != std::errc{} || stop != end) {
        error = fmt::format("bad wait time in {}: whole milliseconds expected", piece);
        return std::nullopt;
    }
    // The limit itself is allowed: 3600000 passes and 3600001 is refused.
    if (action.milliseconds > longestWait) {
        error = fmt::format("bad wait time in {}: at most {} milliseconds (an hour)", piece, longestWait);
        return std::nullopt;
    }
    return action;
}

// "ctrl+shift+z": the modifiers, then a key name, a modifier ("alt+shift", the usual layout
// switch) or one character. "ctrl++" presses plus.
std::optional<KeyAction> chord(std::string_view name, std::string_view piece, std::string& error) {
    // Finds the plus sign that separates the key from the modifiers. In "ctrl+shift+z" the last
    // one, at index 10, leaves "z". In "ctrl++" the last one is the key itself, so the split is at
    // size 6 - 2 = 4, leaving "+" as the key and "ctrl+" before it. "ctrl+" splits at 4 too, but
    // its key is empty and is refused.
    const std::size_t split = name.ends_with("++") ? name.size() - 2 : name.rfind('+');
    const std::string_view key = name.substr(split + 1);
    if (key.empty()) {
        error = fmt::format("{} has no key after its modifiers", piece);
        return std::nullopt;
    }
    PressKey press;
    // The part before the key keeps its final plus sign, so each round finds one and the loop ends
    // exactly when the text is used up. "ctrl+shift+" yields "ctrl", then "shift"; a lone "+"
    // yields an empty modifier, which is an error.
    for (std::string_view rest = name.substr(0, split + 1); !rest.empty();) {
        const std::size_t plus = rest.find('+');
        const std::string_view modifier = rest.substr(0, plus);
        rest.remove_prefix(plus + 1);
        const auto keyCode = lookUp(modifierNames, modifier);
        if (!keyCode) {
            error = modifier.empty() ? fmt::format("empty modifier in {}", piece)
                                     : fmt::format("unknown modifier '{}' in {}", modifier, piece);
            return std::nullopt;
        }
        press.modifiers.push_back(*keyCode);
    }
    if (const auto keyCode = lookUp(keyNames, key)) {
        press.key = *keyCode;
    } else if (const auto modifier = lookUp(modifierNames, key)) {
        press.key = *modifier;
    } else if (Unicode::graphemeCount(key) == 1) {
        // Counted in graphemes, not bytes, so a Cyrillic letter of two bytes is still one key. The
        // key is copied because it is a view into a string that braced owns and drops on return.
        press.key = std::string(key);
    } else {
        error = fmt::format("unknown key '{}' in {}", key, piece);
        return std::nullopt;
    }
    return press;
}

// The lower-cased name is what gets matched and stored, so "{Ctrl+Z}" equals "{ctrl+z}"; a capital
// needs shift spelled out. Messages quote the piece as it was written.
std::optional<KeyAction> braced(std::string_view inside, std::string& error) {
    const std::string piece = fmt::format("{{{}}}", inside);
    const std::string name = Unicode::toLower(inside);
    if (name.empty()) {
        error = "empty braces {} name nothing";
        return std::nullopt;
    }
    if (name.starts_with("wait:")) return wait(std::string_view(name).substr(5), piece, error);
    if (auto action = namedAction(name)) return action;
    if (name.find('+') != std::string::npos) return chord(name, piece, error);
    error = fmt::format("unknown name {}", piece);
    return std::nullopt;
}

}  // namespace

// Reads from left to right: "a{enter}b" becomes TypeText "a", PressKey enter, TypeText "b". An
// empty text gives a script with no actions, which is valid.
std::optional<KeyScript> KeyScript::parse(std::string_view keys, std::string& error) {
    KeyScript script;
    std::string text;
    // Text gathered so far goes in ahead of the new action, which keeps the order of the script.
    // The exchange also empties it for the next run.
    const auto add = [&](KeyAction action) {
        if (!text.empty()) script.actions_.emplace_back(TypeText{std::exchange(text, {})});
        script.actions_.push_back(std::move(action));
    };
    for (std::size_t i = 0; i < keys.size();) {
        // Must be tested before the single brace, or "{{" would be read as the start of a name. In
        // "{{{enter}" the first two braces type one and the third opens the name.
        if (keys.substr(i, 2) == "{{") {
            text += '{';
            i += 2;
        } else if (keys[i] == '{') {
            const std::size_t close = keys.find('}', i);
            if (close == std::string_view::npos) {
                error = fmt::format("unclosed brace in '{}'", keys.substr(i));
                return std::nullopt;
            }
            auto action = braced(keys.substr(i + 1, close - i - 1), error);
            if (!action) return std::nullopt;
            add(std::move(*action));
            i = close + 1;
        } else if (const auto key = controlKey(keys[i])) {
            add(PressKey{{}, *key});
            ++i;
        } else {
            // Copying byte by byte keeps UTF-8 whole, since no byte of a multi-byte character
            // equals a brace, line break or tab. A closing brace outside a name is plain text.
            text += keys[i++];
        }
    }
    if (!text.empty()) script.actions_.emplace_back(TypeText{std::move(text)});
    return script;
}

}  // namespace tessora
