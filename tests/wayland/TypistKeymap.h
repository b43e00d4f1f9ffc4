#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tessora::test {

// A key as a finger finds it: its XKB code, and whether Shift is held for it.
struct KeyStroke {
    std::uint32_t code = 0;
    bool shifted = false;
};

// The keymap of a physical keyboard with the desktop's layouts, and where each character
// and named key sits on it. A character of any layout names the key it is printed on, so
// "руддщ" are the keys a person presses for it on the Russian layout.
class TypistKeymap {
public:
    static std::optional<TypistKeymap> compile(const char* layouts);

    std::optional<KeyStroke> strokeFor(char32_t character) const;
    std::optional<KeyStroke> strokeForKeyName(std::string_view keysymName) const;
    // The keymap in the text format that Wayland keyboards share.
    std::string text() const;
    xkb_keymap* keymap() const { return keymap_.get(); }

private:
    std::optional<KeyStroke> strokeForKeysym(xkb_keysym_t keysym) const;
    std::optional<KeyStroke> strokeOnLayout(xkb_keysym_t keysym, xkb_layout_index_t layout) const;

    std::shared_ptr<xkb_keymap> keymap_;
};

}  // namespace tessora::test
