#include "platform/xkb/XkbLayout.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbKeyCodes.h"

#include <xkbcommon/xkbcommon-names.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>

namespace tessora {

namespace {

struct ContextRelease {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};

struct RuleName {
    std::string layout;
    std::string variant;
};

bool isNamePart(std::string_view part) {
    return !part.empty() && std::ranges::all_of(part, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// XKB would quietly substitute its default for an empty name and build several groups
// from "us,ru", so only a single plain layout with an optional variant gets through.
std::optional<RuleName> parseName(std::string_view name) {
    const auto open = name.find('(');
    if (open == std::string_view::npos) {
        return isNamePart(name) ? std::optional(RuleName{std::string(name), {}}) : std::nullopt;
    }
    if (name.back() != ')') {
        return std::nullopt;
    }
    const auto layout = name.substr(0, open);
    const auto variant = name.substr(open + 1, name.size() - open - 2);
    if (!isNamePart(layout) || !isNamePart(variant)) {
        return std::nullopt;
    }
    return RuleName{std::string(layout), std::string(variant)};
}

std::uint32_t modifierMask(xkb_keymap* keymap, const char* name) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    return index == XKB_MOD_INVALID ? 0 : std::uint32_t{1} << index;
}

// Return, Tab, Backspace and Escape type C0 controls in XKB; they are actions, not text.
// Format characters such as ZWNJ stay, since layouts type those on purpose.
bool isControlCharacter(const std::string& text) {
    return text.size() == 1 && (static_cast<unsigned char>(text[0]) < 0x20 || text[0] == 0x7f);
}

}  // namespace

std::unique_ptr<XkbLayout> XkbLayout::compile(std::string_view name) {
    const auto ruleName = parseName(name);
    if (!ruleName) {
        return nullptr;
    }
    // The environment's XKB_DEFAULT_* must not change which layout a name means.
    const std::unique_ptr<xkb_context, ContextRelease> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context) {
        return nullptr;
    }
    // An unknown layout is an answer the caller handles; libxkbcommon would print it too.
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const xkb_rule_names names{"evdev", "pc105", ruleName->layout.c_str(), ruleName->variant.c_str(), nullptr};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        return nullptr;
    }
    std::unique_ptr<XkbLayout> layout(new XkbLayout(std::string(name), keymap));
    if (layout->state_ == nullptr) {
        return nullptr;
    }
    layout->indexStrokes();
    return layout;
}

XkbLayout::XkbLayout(std::string name, xkb_keymap* keymap)
    : name_(std::move(name)),
      keymap_(keymap),
      state_(xkb_state_new(keymap)),
      // The evdev rules bind ISO_Level3_Shift to Mod5 through the pc symbols every layout
      // includes; libxkbcommon has no name for the real modifier a virtual one maps to.
      masks_{modifierMask(keymap, XKB_MOD_NAME_SHIFT), modifierMask(keymap, XKB_MOD_NAME_CAPS),
             modifierMask(keymap, XKB_MOD_NAME_CTRL), modifierMask(keymap, "Mod5"),
             modifierMask(keymap, XKB_MOD_NAME_NUM)} {}

XkbLayout::~XkbLayout() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
}

std::optional<std::string> XkbLayout::translate(std::uint16_t keyCode, std::uint64_t flags) const {
    const xkb_keycode_t key = XkbKeyCodes::toXkb(keyCode);
    if (xkb_keymap_key_get_name(keymap_, key) == nullptr) {
        return std::nullopt;
    }
    xkb_state_update_mask(state_, xkbMask(flags), 0, 0, 0, 0, 0);
    // Dead keysyms have no UTF-8 form, so a dead key comes out empty here.
    const int length = std::max(0, xkb_state_key_get_utf8(state_, key, nullptr, 0));
    std::string text(static_cast<std::size_t>(length), '\0');
    xkb_state_key_get_utf8(state_, key, text.data(), text.size() + 1);
    if (isControlCharacter(text)) {
        return std::string();
    }
    return text;
}

std::optional<KeyStroke> XkbLayout::keyFor(std::string_view character) const {
    const auto found = strokes_.find(std::string(character));
    if (found == strokes_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::optional<std::uint32_t> XkbLayout::keysym(std::uint16_t keyCode) const {
    const xkb_keysym_t* keysyms = nullptr;
    if (xkb_keymap_key_get_syms_by_level(keymap_, XkbKeyCodes::toXkb(keyCode), 0, 0, &keysyms) < 1) {
        return std::nullopt;
    }
    return keysyms[0];
}

std::uint32_t XkbLayout::xkbMask(std::uint64_t flags) const {
    const auto maskIf = [flags](std::uint64_t flag, std::uint32_t mask) { return (flags & flag) != 0 ? mask : 0; };
    return maskIf(EventFlag::shift, masks_.shift) | maskIf(EventFlag::capsLock, masks_.lock) |
           maskIf(EventFlag::control, masks_.control) | maskIf(EventFlag::altGr, masks_.levelThree) |
           maskIf(EventFlag::numLock, masks_.numLock);
}

// The simulated keyboard asks for a key per typed character, so the answers are worked
// out once, in keyFor's order of preference; try_emplace keeps the first stroke found.
void XkbLayout::indexStrokes() {
    constexpr std::array<std::uint64_t, 4> modifiers{0, EventFlag::shift, EventFlag::altGr,
                                                     EventFlag::altGr | EventFlag::shift};
    for (const std::uint16_t keyCode : KeyCode::lookupOrder) {
        for (const std::uint64_t flags : modifiers) {
            const auto text = translate(keyCode, flags);
            if (text && !text->empty()) {
                strokes_.try_emplace(*text, KeyStroke{keyCode, flags});
            }
        }
    }
}

}  // namespace tessora
