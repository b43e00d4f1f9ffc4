#include "platform/x11/X11InputSources.h"

#include "platform/KeyCodes.h"
#include "platform/x11/XkbRulesNames.h"
#include "platform/xkb/XkbLayoutCatalog.h"
#include "support/Logger.h"

#include <X11/XKBlib.h>

namespace tessora {

X11InputSources::X11InputSources(X11Display& display)
    : display_(display), handler_(display.addEventHandler([this](XEvent& event) { handle(event); })) {
    Display* xlib = display_.xlib();
    constexpr unsigned int events = XkbNewKeyboardNotifyMask | XkbStateNotifyMask;
    XkbSelectEvents(xlib, XkbUseCoreKbd, events, events);
    // The first mask names the details being set, the second those left on: only a change of the
    // locked group brings a state notice, not each modifier press.
    XkbSelectEventDetails(xlib, XkbUseCoreKbd, XkbStateNotify, XkbAllStateComponentsMask, XkbGroupLockMask);
    display_.addEventMask(display_.root(), PropertyChangeMask);
    XkbStateRec state;
    // Read before the rebuild, which synchronizes the new keyboard state to this group.
    if (XkbGetState(xlib, XkbUseCoreKbd, &state) == Success) currentGroup_ = state.locked_group;
    rebuild();
}

X11InputSources::~X11InputSources() { display_.removeEventHandler(handler_); }

void X11InputSources::handle(XEvent& event) {
    if (event.type == display_.xkbEventType()) {
        const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
        if (xkb.any.xkb_type == XkbStateNotify) {
            currentGroup_ = xkb.state.locked_group;
            if (keyboard_) {
                // Synchronizing sets Caps Lock and group together, so the keyboard's own Caps Lock
                // value is handed back to it and only the group changes.
                const bool capsLock = (keyboard_->flags() & EventFlag::capsLock) != 0;
                keyboard_->synchronize(capsLock, static_cast<std::uint32_t>(currentGroup_));
            }
        }
        if (xkb.any.xkb_type == XkbNewKeyboardNotify) rebuild();
    } else if (event.type == PropertyNotify && event.xproperty.window == display_.root() &&
               event.xproperty.atom == display_.atom("_XKB_RULES_NAMES")) {
        rebuild();
    }
}

void X11InputSources::rebuild() {
    // Emptied first, so that when the names cannot be read no source of the former keymap is still
    // offered.
    groups_.clear();
    const auto names = XkbRulesNames::read(display_);
    if (!names) {
        logger().error("x11: the keymap does not name its layouts (no _XKB_RULES_NAMES); no layout is known");
        return;
    }
    for (std::size_t group = 0; group < names->layouts.size(); ++group) {
        const std::string& name = names->layouts[group];
        auto layout = compiled(name);
        if (!layout) {
            logger().error("x11: XKB does not know the layout '{}' of group {}", name, group);
            continue;
        }
        // The group number counts skipped layouts too: with three names of which the second is
        // unknown, the list holds two entries, with groups 0 and 2.
        groups_.push_back({XkbLayoutCatalog::shared().sourceProperties(name, handleFor(name)), static_cast<int>(group),
                           std::move(layout)});
    }
    // Caps Lock is taken from the server here only: its notices also report the program's
    // own brief unlocking around a typed key, which the user's keys must not see.
    // The server sends a new keymap when another device types (the first key after start
    // may be Shift, held while the notice arrives): what is held stays held.
    auto keyboard = XkbKeyboardState::compile(names->layouts, names->options);
    if (keyboard) {
        keyboard->synchronize(serverCapsLock(), static_cast<std::uint32_t>(currentGroup_));
        if (keyboard_) keyboard->holdModifiersOf(*keyboard_);
    }
    // Swapped in only after the held modifiers were taken from the old state. A failed compile
    // leaves null here, which the event handler checks for.
    keyboard_ = std::move(keyboard);
    logger().info("x11: {} keyboard layouts, group {} current", groups_.size(), currentGroup_);
}

bool X11InputSources::serverCapsLock() const {
    XkbStateRec state;
    // A failed query counts as Caps Lock off.
    return XkbGetState(display_.xlib(), XkbUseCoreKbd, &state) == Success && (state.locked_mods & LockMask) != 0;
}

InputSourceHandle X11InputSources::handleFor(const std::string& name) {
    const auto known = handles_.find(name);
    if (known != handles_.end()) return known->second;
    // Handles start at 1, and since entries are never erased, no number is given out twice.
    const InputSourceHandle handle{handles_.size() + 1};
    handles_.emplace(name, handle);
    return handle;
}

std::shared_ptr<const XkbLayout> X11InputSources::compiled(const std::string& name) {
    auto& layout = layouts_[name];
    // A layout that failed to compile stays null in the map and is tried again at the next
    // rebuild.
    if (!layout) layout = XkbLayout::compile(name);
    return layout;
}

// The pointer is good only until the next rebuild. A layout named twice in the keymap has one
// handle for both groups, and the first group is found.
const X11InputSources::Group* X11InputSources::lookup(InputSourceHandle source) const {
    for (const Group& group : groups_) {
        if (group.properties.handle == source) return &group;
    }
    return nullptr;
}

std::vector<InputSourceProperties> X11InputSources::enabledSources() const {
    std::vector<InputSourceProperties> sources;
    sources.reserve(groups_.size());
    for (const Group& group : groups_) sources.push_back(group.properties);
    return sources;
}

std::optional<InputSourceProperties> X11InputSources::currentKeyboardLayout() const {
    for (const Group& group : groups_) {
        if (group.group == currentGroup_) return group.properties;
    }
    // Reached when the current group is one the rebuild skipped, or when the list is empty.
    return std::nullopt;
}

// Groups are the only kind of source X knows: no input method stands apart from them.
std::optional<InputSourceProperties> X11InputSources::currentInputSource() const { return currentKeyboardLayout(); }

SourceSelection X11InputSources::select(InputSourceHandle source) {
    const Group* group = lookup(source);
    if (group == nullptr) return SourceSelection::sourceGone;
    XkbLockGroup(display_.xlib(), XkbUseCoreKbd, static_cast<unsigned int>(group->group));
    display_.flush();
    // The server's notice follows; until then the choice made here is the current one.
    currentGroup_ = group->group;
    return SourceSelection::selected;
}

std::optional<std::string> X11InputSources::translateKey(InputSourceHandle source, std::uint16_t keyCode,
                                                         std::uint64_t flags) const {
    const Group* group = lookup(source);
    if (group == nullptr) return std::nullopt;
    return group->layout->translate(keyCode, flags);
}

std::optional<int> X11InputSources::groupOf(InputSourceHandle source) const {
    const Group* group = lookup(source);
    if (group == nullptr) return std::nullopt;
    return group->group;
}

const XkbLayout* X11InputSources::layoutOfGroup(int group) const {
    for (const Group& candidate : groups_) {
        if (candidate.group == group) return candidate.layout.get();
    }
    return nullptr;
}

}  // namespace tessora
