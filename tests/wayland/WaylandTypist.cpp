// Types on the Wayland session's seat as a person at a physical keyboard would: key by
// key, at 60 to 120 ms a key, with the real keymap of the desktop's layouts.
//
// usage: tessora-test-wayland-typist
//   Reads one item a line and types it, then answers "typed" (or "no key" when the item
//   has a character no key types). An item is text, typed key by key (a character of any
//   layout names the key it is on), or key:NAME, a tap of the key with that XKB keysym
//   name (key:Alt_L, key:Return), or of several held together (key:Shift_L+Home); down:NAME
//   presses keys and holds them, up:NAME lets them go.
// It stays one keyboard for as long as it runs, as a physical one does: a compositor may
// not cope with the only keyboard it typed on going away.
#include "TypistKeymap.h"
#include "VirtualKeyboard.h"
#include "support/Unicode.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace tessora::test {
namespace {

constexpr const char* layouts = "us,ru";

// Keys typed one after another, or pressed together and let go in the other order, or
// only pressed, or only let go.
enum class Motion { typed, together, pressed, released };

struct Keys {
    std::vector<KeyStroke> strokes{};
    Motion motion = Motion::typed;
};

constexpr std::pair<std::string_view, Motion> namedKeyPrefixes[] = {
    {"key:", Motion::together}, {"down:", Motion::pressed}, {"up:", Motion::released}};

std::optional<Keys> namedKeysFor(const TypistKeymap& keymap, std::string_view names, Motion motion) {
    Keys keys{.motion = motion};
    for (const auto name : std::views::split(names, '+')) {
        auto stroke = keymap.strokeForKeyName(std::string_view(name.begin(), name.end()));
        if (!stroke) return std::nullopt;
        keys.strokes.push_back(*stroke);
    }
    return keys;
}

std::optional<Keys> keysFor(const TypistKeymap& keymap, std::string_view item) {
    for (const auto& [prefix, motion] : namedKeyPrefixes) {
        if (item.starts_with(prefix)) return namedKeysFor(keymap, item.substr(prefix.size()), motion);
    }
    Keys keys;
    for (char32_t character : Unicode::scalars(item)) {
        auto stroke = keymap.strokeFor(character);
        if (!stroke) return std::nullopt;
        keys.strokes.push_back(*stroke);
    }
    return keys;
}

// A person's rhythm, the same on every run so that a failure can be typed again.
class Pace {
public:
    void holdKey() { sleep(25, 45); }
    void betweenKeys() { sleep(35, 75); }

private:
    void sleep(int shortest, int longest) {
        const int milliseconds = std::uniform_int_distribution(shortest, longest)(random_);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::minstd_rand random_{20240611};
};

class Typist {
public:
    Typist(VirtualKeyboard& keyboard, std::uint32_t shiftCode) : keyboard_(keyboard), shiftCode_(shiftCode) {}

    void type(const Keys& keys) {
        switch (keys.motion) {
            case Motion::typed:
                for (const auto& stroke : keys.strokes) type(stroke);
                return;
            case Motion::together:
                press(keys.strokes);
                release(keys.strokes);
                return;
            case Motion::pressed: return press(keys.strokes);
            case Motion::released: return release(keys.strokes);
        }
    }

private:
    void type(const KeyStroke& stroke) {
        pace_.betweenKeys();
        if (stroke.shifted) keyboard_.press(shiftCode_);
        keyboard_.press(stroke.code);
        pace_.holdKey();
        keyboard_.release(stroke.code);
        if (stroke.shifted) keyboard_.release(shiftCode_);
    }

    void press(const std::vector<KeyStroke>& strokes) {
        for (const auto& stroke : strokes) {
            pace_.betweenKeys();
            keyboard_.press(stroke.code);
        }
    }

    void release(const std::vector<KeyStroke>& strokes) {
        for (auto stroke = strokes.rbegin(); stroke != strokes.rend(); ++stroke) {
            pace_.holdKey();
            keyboard_.release(stroke->code);
        }
    }

    VirtualKeyboard& keyboard_;
    std::uint32_t shiftCode_;
    Pace pace_;
};

int run() {
    const auto keymap = TypistKeymap::compile(layouts);
    const auto shift = keymap ? keymap->strokeForKeyName("Shift_L") : std::nullopt;
    if (!keymap || !shift) {
        std::cerr << "typist: no XKB keymap for " << layouts << '\n';
        return 2;
    }
    std::string error;
    auto keyboard = VirtualKeyboard::connect(*keymap, error);
    if (!keyboard) {
        std::cerr << "typist: " << error << '\n';
        return 1;
    }
    Typist typist(*keyboard, shift->code);
    for (std::string item; std::getline(std::cin, item);) {
        const auto keys = keysFor(*keymap, item);
        if (keys) typist.type(*keys);
        std::cout << (keys ? "typed" : "no key") << std::endl;
    }
    return 0;
}

}  // namespace
}  // namespace tessora::test

int main() { return tessora::test::run(); }
