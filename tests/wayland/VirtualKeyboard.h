#pragma once

#include "TypistKeymap.h"

#include <cstdint>
#include <memory>
#include <string>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;

namespace tessora::test {

// A keyboard on the compositor's seat, made through the virtual keyboard protocol. The
// compositor takes a virtual keyboard's modifier state as sent, so it is kept here the way
// a physical keyboard's would change with the keys.
class VirtualKeyboard {
public:
    // Fails with the reason when there is no compositor or it offers no virtual keyboards.
    static std::unique_ptr<VirtualKeyboard> connect(const TypistKeymap& keymap, std::string& error);
    ~VirtualKeyboard();
    VirtualKeyboard(const VirtualKeyboard&) = delete;
    VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;

    void press(std::uint32_t code);
    void release(std::uint32_t code);

private:
    VirtualKeyboard() = default;
    bool bind(std::string& error);
    bool uploadKeymap(const TypistKeymap& keymap, std::string& error);
    void sendKey(std::uint32_t code, bool pressed);
    void sendModifiersIfChanged();

    static void announce(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                         std::uint32_t version);
    static void withdraw(void* data, wl_registry* registry, std::uint32_t name);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwp_virtual_keyboard_manager_v1* manager_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    std::unique_ptr<xkb_state, decltype(&xkb_state_unref)> state_{nullptr, xkb_state_unref};
    std::uint32_t sentModifiers_ = 0;
};

}  // namespace tessora::test
