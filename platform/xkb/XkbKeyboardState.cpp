/*
 * Builds one XKB keymap from layout and option names and follows the keyboard through it. Presses
 * and releases both go through update, which feeds the key to the live xkb_state and compares the
 * flags and layout before and after. Questions about what a key is are answered from the first
 * level of the keymap's first layout, while switchesLayout tries its chord on a scratch state, so
 * neither disturbs the live one. The list of keys held down lets a state for a new keymap take
 * over held modifiers from the old one.
 */
#include "platform/xkb/XkbKeyboardState.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbKeyCodes.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <xkbcommon/xkbcommon-names.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <utility>

namespace tessora {

namespace {

struct ContextRelease {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};

// "ru(phonetic)" → layout "ru", variant "phonetic".
std::pair<std::string, std::string> splitVariant(const std::string& name) {
    const auto open = name.find('(');
    // A name without "(" returns before back() is reached, so an empty name is fine here. For
    // "us(intl)" open is 2 and the size 8, so the variant is the 8 - 2 - 2 = 4 characters from
    // index 3.
    if (open == std::string::npos || name.back() != ')') return {name, {}};
    return {name.substr(0, open), name.substr(open + 1, name.size() - open - 2)};
}

// XKB's modifier keysyms (Shift_L to Hyper_R), its locks and group switches (ISO_Lock to
// ISO_Last_Group_Lock) and Mode_switch.
bool isModifierKeysym(xkb_keysym_t keysym) {
    return (keysym >= XKB_KEY_Shift_L && keysym <= XKB_KEY_Hyper_R) ||
           (keysym >= XKB_KEY_ISO_Lock && keysym <= XKB_KEY_ISO_Last_Group_Lock) || keysym == XKB_KEY_Mode_switch;
}

// A key that holds a modifier while it is down, rather than one that locks or switches.
bool holdsModifier(xkb_keysym_t keysym) {
    // Both lock keysyms lie inside the Shift_L to Hyper_R range and have to be taken out by hand;
    // ISO_Level3_Shift lies outside it and is added.
    const bool lock = keysym == XKB_KEY_Caps_Lock || keysym == XKB_KEY_Shift_Lock;
    return (keysym >= XKB_KEY_Shift_L && keysym <= XKB_KEY_Hyper_R && !lock) || keysym == XKB_KEY_ISO_Level3_Shift;
}

struct FlagModifier {
    std::uint64_t flag;
    const char* name;
    xkb_state_component component;
};

// Held modifiers are read from the depressed component alone, so a latched or locked Shift sets no
// flag; the two locks are read from the locked component and stay set after their key is up.
constexpr std::array<FlagModifier, 7> flagModifiers{{
    {EventFlag::shift, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_DEPRESSED},
    {EventFlag::control, XKB_MOD_NAME_CTRL, XKB_STATE_MODS_DEPRESSED},
    {EventFlag::alt, XKB_MOD_NAME_ALT, XKB_STATE_MODS_DEPRESSED},
    {EventFlag::super, XKB_MOD_NAME_LOGO, XKB_STATE_MODS_DEPRESSED},
    // The evdev rules put ISO_Level3_Shift on Mod5; libxkbcommon has no name for it.
    {EventFlag::altGr, "Mod5", XKB_STATE_MODS_DEPRESSED},
    {EventFlag::capsLock, XKB_MOD_NAME_CAPS, XKB_STATE_MODS_LOCKED},
    {EventFlag::numLock, XKB_MOD_NAME_NUM, XKB_STATE_MODS_LOCKED},
}};

// The left key of each modifier, as a chord is pressed.
constexpr std::array<std::pair<std::uint64_t, std::uint16_t>, 4> modifierKeys{{
    {EventFlag::shift, KeyCode::leftShift},
    {EventFlag::control, KeyCode::leftControl},
    {EventFlag::alt, KeyCode::leftAlt},
    {EventFlag::super, KeyCode::leftSuper},
}};

struct StateRelease {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

}  // namespace

std::unique_ptr<XkbKeyboardState> XkbKeyboardState::compile(const std::vector<std::string>& layouts,
                                                            const std::vector<std::string>& options) {
    // Given an empty layout name, XKB would build its default layout rather than fail.
    if (layouts.empty()) return nullptr;
    std::vector<std::string> names;
    std::vector<std::string> variants;
    for (const std::string& layout : layouts) {
        auto [name, variant] = splitVariant(layout);
        names.push_back(std::move(name));
        variants.push_back(std::move(variant));
    }
    // The two lists are matched by position, so a layout without a variant still adds an empty
    // item: "us" and "ru(phonetic)" give "us,ru" and ",phonetic".
    const std::string layoutList = fmt::format("{}", fmt::join(names, ","));
    const std::string variantList = fmt::format("{}", fmt::join(variants, ","));
    const std::string optionList = fmt::format("{}", fmt::join(options, ","));
    // The environment's XKB_DEFAULT_* must not change what the names mean.
    const std::unique_ptr<xkb_context, ContextRelease> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context) return nullptr;
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    const xkb_rule_names rules{"evdev", "pc105", layoutList.c_str(), variantList.c_str(), optionList.c_str()};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context.get(), &rules, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) return nullptr;
    // The object now owns the keymap, so the early return below releases it through the
    // destructor. The keymap holds its own reference to the context, which may go when this method
    // returns.
    std::unique_ptr<XkbKeyboardState> state(new XkbKeyboardState(keymap));
    if (state->state_ == nullptr) return nullptr;
    return state;
}

XkbKeyboardState::XkbKeyboardState(xkb_keymap* keymap) : keymap_(keymap), state_(xkb_state_new(keymap)) {}

XkbKeyboardState::~XkbKeyboardState() {
    xkb_state_unref(state_);
    xkb_keymap_unref(keymap_);
}

XkbKeyboardState::Change XkbKeyboardState::press(std::uint16_t keyCode) { return update(keyCode, true); }

XkbKeyboardState::Change XkbKeyboardState::release(std::uint16_t keyCode) { return update(keyCode, false); }

XkbKeyboardState::Change XkbKeyboardState::update(std::uint16_t keyCode, bool down) {
    const xkb_keycode_t key = XkbKeyCodes::toXkb(keyCode);
    const xkb_layout_index_t layoutBefore = layoutIndex();
    const std::uint64_t flagsBefore = flags();
    xkb_state_update_key(state_, key, down ? XKB_KEY_DOWN : XKB_KEY_UP);
    // Erasing first keeps a key in the list once when its press is repeated.
    std::erase(down_, keyCode);
    if (down) down_.push_back(keyCode);
    return {flags() != flagsBefore, layoutIndex() != layoutBefore};
}

std::uint64_t XkbKeyboardState::flags() const {
    std::uint64_t flags = 0;
    for (const FlagModifier& modifier : flagModifiers) {
        // The call returns -1 for a modifier the keymap lacks, hence the test for more than zero.
        if (xkb_state_mod_name_is_active(state_, modifier.name, modifier.component) > 0) flags |= modifier.flag;
    }
    return flags;
}

std::uint32_t XkbKeyboardState::layoutIndex() const {
    return xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE);
}

bool XkbKeyboardState::isModifierKey(std::uint16_t keyCode) const {
    const xkb_keysym_t* keysyms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap_, XkbKeyCodes::toXkb(keyCode), 0, 0, &keysyms);
    // A key with no symbol, or with several on that level, is no modifier key; keysyms is read
    // only when there is exactly one.
    return count == 1 && isModifierKeysym(keysyms[0]);
}

void XkbKeyboardState::holdModifiersOf(const XkbKeyboardState& previous) {
    for (const std::uint16_t keyCode : previous.down_) {
        const xkb_keysym_t* keysyms = nullptr;
        // The new keymap decides: a key that held Control before but types a letter here is left
        // out. The press also records the key in down_, which the loop walks in previous, so
        // previous must be another object.
        if (xkb_keymap_key_get_syms_by_level(keymap_, XkbKeyCodes::toXkb(keyCode), 0, 0, &keysyms) != 1) continue;
        if (holdsModifier(keysyms[0])) press(keyCode);
    }
}

bool XkbKeyboardState::switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const {
    const xkb_keycode_t key = XkbKeyCodes::toXkb(keyCode);
    const std::unique_ptr<xkb_state, StateRelease> chord(xkb_state_new(keymap_));
    if (!chord) return false;
    for (const auto& [flag, modifierKey] : modifierKeys) {
        // The tested key must not be down already, or its own press would go unseen. For left
        // Shift with Alt and Shift, only left Alt is held beforehand.
        if ((modifiers & flag) != 0 && modifierKey != keyCode) {
            xkb_state_update_key(chord.get(), XkbKeyCodes::toXkb(modifierKey), XKB_KEY_DOWN);
        }
    }
    const auto layout = [&chord] { return xkb_state_serialize_layout(chord.get(), XKB_STATE_LAYOUT_EFFECTIVE); };
    const xkb_layout_index_t before = layout();
    xkb_state_update_key(chord.get(), key, XKB_KEY_DOWN);
    // The layout is compared after the release, so a key that shifts the group only while held
    // doesn't count as switching.
    xkb_state_update_key(chord.get(), key, XKB_KEY_UP);
    return layout() != before;
}

void XkbKeyboardState::synchronize(bool capsLock, std::uint32_t layout) {
    const xkb_mod_index_t caps = xkb_keymap_mod_get_index(keymap_, XKB_MOD_NAME_CAPS);
    const xkb_mod_mask_t capsMask = caps == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t{1} << caps;
    const xkb_mod_mask_t locked = xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED);
    // This call replaces every component at once, so the held and latched modifiers are read back
    // and passed in again. In the locked ones only the Caps bit changes: with Caps at 0x2 and 0x10
    // locked, true gives 0x12 and false leaves 0x10. The zeros clear any held or latched layout
    // shift, leaving the given layout to decide alone.
    xkb_state_update_mask(state_, xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
                          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
                          capsLock ? (locked | capsMask) : (locked & ~capsMask), 0, 0, layout);
}

}  // namespace tessora
