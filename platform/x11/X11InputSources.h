#pragma once

#include "platform/InputSourceService.h"
#include "platform/x11/X11Display.h"
#include "platform/xkb/XkbKeyboardState.h"
#include "platform/xkb/XkbLayout.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tessora {

// The groups of the X server's keymap as input sources "xkb:<layout>", in group order; the
// current one is the keyboard's locked group, and selecting one locks its group. Keys
// translate through the same XKB layouts compiled here, so what a key types agrees with
// what applications receive. The list is rebuilt when the keymap or its names change
// (setxkbmap, the desktop's keyboard settings).
class X11InputSources : public InputSourceService {
public:
    explicit X11InputSources(X11Display& display);
    ~X11InputSources() override;
    X11InputSources(const X11InputSources&) = delete;
    X11InputSources& operator=(const X11InputSources&) = delete;

    std::vector<InputSourceProperties> enabledSources() const override;
    std::optional<InputSourceProperties> currentKeyboardLayout() const override;
    std::optional<InputSourceProperties> currentInputSource() const override;
    SourceSelection select(InputSourceHandle source) override;
    std::optional<std::string> translateKey(InputSourceHandle source, std::uint16_t keyCode,
                                            std::uint64_t flags) const override;

    // The group of a source, and the layout of a group, for typing characters.
    std::optional<int> groupOf(InputSourceHandle source) const;
    const XkbLayout* layoutOfGroup(int group) const;
    int currentGroup() const { return currentGroup_; }
    // The whole keymap with its options, fed the user's keys as they come, so that what a
    // key does (a modifier, Caps Lock, the layout switch) is what the server will make of
    // it; none while the keymap is unknown.
    XkbKeyboardState* keyboard() { return keyboard_.get(); }

private:
    struct Group {
        InputSourceProperties properties;
        int group = 0;  // its index in the keymap, which skips layouts XKB does not know
        std::shared_ptr<const XkbLayout> layout;
    };

    void rebuild();
    bool serverCapsLock() const;
    void handle(XEvent& event);
    InputSourceHandle handleFor(const std::string& name);
    std::shared_ptr<const XkbLayout> compiled(const std::string& name);
    const Group* lookup(InputSourceHandle source) const;

    X11Display& display_;
    X11Display::HandlerId handler_;
    std::vector<Group> groups_;
    int currentGroup_ = 0;
    // Kept across rebuilds: a layout keeps its handle, and is compiled once.
    std::map<std::string, InputSourceHandle> handles_;
    std::map<std::string, std::shared_ptr<const XkbLayout>> layouts_;
    std::unique_ptr<XkbKeyboardState> keyboard_;
};

}  // namespace tessora
