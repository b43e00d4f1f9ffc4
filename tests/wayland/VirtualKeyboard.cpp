#include "VirtualKeyboard.h"

#include "virtual-keyboard-unstable-v1-client-protocol.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <chrono>
#include <cstring>

namespace tessora::test {

namespace {

// Wayland keyboards count keys from evdev's codes, eight below XKB's.
constexpr std::uint32_t evdevOffset = 8;

std::uint32_t milliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The compositor maps the keymap from a file; a memory file leaves nothing on disk.
int keymapFile(const std::string& text) {
    const int fd = memfd_create("typist-keymap", MFD_CLOEXEC);
    if (fd < 0) return -1;
    const std::size_t size = text.size() + 1;
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        return -1;
    }
    void* memory = mmap(nullptr, size, PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return -1;
    }
    std::memcpy(memory, text.c_str(), size);
    munmap(memory, size);
    return fd;
}

}  // namespace

std::unique_ptr<VirtualKeyboard> VirtualKeyboard::connect(const TypistKeymap& keymap, std::string& error) {
    std::unique_ptr<VirtualKeyboard> keyboard(new VirtualKeyboard);
    keyboard->display_ = wl_display_connect(nullptr);
    if (!keyboard->display_) {
        error = "no Wayland compositor to connect to";
        return nullptr;
    }
    if (!keyboard->bind(error) || !keyboard->uploadKeymap(keymap, error)) return nullptr;
    keyboard->state_.reset(xkb_state_new(keymap.keymap()));
    return keyboard;
}

VirtualKeyboard::~VirtualKeyboard() {
    if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
    if (manager_) zwp_virtual_keyboard_manager_v1_destroy(manager_);
    if (seat_) wl_seat_destroy(seat_);
    if (registry_) wl_registry_destroy(registry_);
    if (display_) {
        wl_display_roundtrip(display_);
        wl_display_disconnect(display_);
    }
}

void VirtualKeyboard::press(std::uint32_t code) { sendKey(code, true); }

void VirtualKeyboard::release(std::uint32_t code) { sendKey(code, false); }

bool VirtualKeyboard::bind(std::string& error) {
    static const wl_registry_listener listener{.global = announce, .global_remove = withdraw};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, this);
    wl_display_roundtrip(display_);
    if (!seat_ || !manager_) {
        error = "the compositor offers no seat or no virtual keyboards";
        return false;
    }
    keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat_);
    return true;
}

bool VirtualKeyboard::uploadKeymap(const TypistKeymap& keymap, std::string& error) {
    const std::string text = keymap.text();
    const int fd = keymapFile(text);
    if (text.empty() || fd < 0) {
        error = "cannot hand the keymap over";
        if (fd >= 0) close(fd);
        return false;
    }
    zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                   static_cast<std::uint32_t>(text.size() + 1));
    close(fd);
    if (wl_display_roundtrip(display_) < 0) {
        error = "the compositor refused the virtual keyboard";
        return false;
    }
    return true;
}

// Each event is seen through by the compositor before the next, as a keyboard's are.
void VirtualKeyboard::sendKey(std::uint32_t code, bool pressed) {
    zwp_virtual_keyboard_v1_key(keyboard_, milliseconds(), code - evdevOffset,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    xkb_state_update_key(state_.get(), code, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    sendModifiersIfChanged();
    wl_display_roundtrip(display_);
}

// The layout stays the first: choosing the layout is the input method's part.
void VirtualKeyboard::sendModifiersIfChanged() {
    const std::uint32_t depressed = xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_DEPRESSED);
    if (depressed == sentModifiers_) return;
    sentModifiers_ = depressed;
    zwp_virtual_keyboard_v1_modifiers(keyboard_, depressed, 0, 0, 0);
}

void VirtualKeyboard::announce(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                               std::uint32_t) {
    auto* self = static_cast<VirtualKeyboard*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !self->seat_) {
        self->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        self->manager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
}

void VirtualKeyboard::withdraw(void*, wl_registry*, std::uint32_t) {}

}  // namespace tessora::test
