#include "TypistKeymap.h"

#include <cstdlib>

namespace tessora::test {

std::optional<TypistKeymap> TypistKeymap::compile(const char* layouts) {
    std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                        xkb_context_unref);
    if (!context) return std::nullopt;
    const xkb_rule_names names{.rules = "evdev", .model = "pc105", .layout = layouts, .variant = "", .options = ""};
    TypistKeymap result;
    result.keymap_.reset(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
                         xkb_keymap_unref);
    if (!result.keymap_) return std::nullopt;
    return result;
}

std::optional<KeyStroke> TypistKeymap::strokeFor(char32_t character) const {
    return strokeForKeysym(xkb_utf32_to_keysym(character));
}

std::optional<KeyStroke> TypistKeymap::strokeForKeyName(std::string_view keysymName) const {
    return strokeForKeysym(xkb_keysym_from_name(std::string(keysymName).c_str(), XKB_KEYSYM_NO_FLAGS));
}

std::string TypistKeymap::text() const {
    std::unique_ptr<char, decltype(&std::free)> text(xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1),
                                                     std::free);
    return text ? std::string(text.get()) : std::string();
}

// The first layout wins, so keys that every layout shares, such as space, come from it.
std::optional<KeyStroke> TypistKeymap::strokeForKeysym(xkb_keysym_t keysym) const {
    if (keysym == XKB_KEY_NoSymbol) return std::nullopt;
    for (xkb_layout_index_t layout = 0; layout < xkb_keymap_num_layouts(keymap_.get()); ++layout) {
        if (auto stroke = strokeOnLayout(keysym, layout)) return stroke;
    }
    return std::nullopt;
}

// Only the first two levels: what the bare key and the key with Shift type.
std::optional<KeyStroke> TypistKeymap::strokeOnLayout(xkb_keysym_t keysym, xkb_layout_index_t layout) const {
    xkb_keymap* keymap = keymap_.get();
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap); code <= xkb_keymap_max_keycode(keymap); ++code) {
        for (xkb_level_index_t level = 0; level < 2; ++level) {
            const xkb_keysym_t* symbols = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &symbols);
            if (count == 1 && symbols[0] == keysym) return KeyStroke{.code = code, .shifted = level == 1};
        }
    }
    return std::nullopt;
}

}  // namespace tessora::test
