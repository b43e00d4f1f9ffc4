#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class X11Display;

// What the keymap of the X server was built from, as the root window's _XKB_RULES_NAMES
// tells (setxkbmap and desktop settings write it): the layouts of its groups in order and
// the XKB options, among them the group-switching shortcut ("grp:alt_shift_toggle").
struct XkbRulesNames {
    // Each layout with its variant folded in as XKB names it: "us", "ru(phonetic)".
    std::vector<std::string> layouts;
    std::vector<std::string> options;

    // None when the property is missing or names no layout.
    static std::optional<XkbRulesNames> read(X11Display& display);
    // The property's value: rules, model, layouts, variants and options, each ended by NUL.
    static std::optional<XkbRulesNames> parse(std::string_view property);
};

}  // namespace tessora
