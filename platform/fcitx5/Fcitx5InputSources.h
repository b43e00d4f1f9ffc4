#pragma once

#include "platform/InputSourceService.h"
#include "platform/xkb/XkbLayout.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fcitx {
class InputContext;
class InputMethodGroupItem;
class Instance;
}  // namespace fcitx

namespace tessora {

// The input methods of the framework's current group as input sources, in the group's
// order: a keyboard input method ("keyboard-ru") is the XKB layout it types ("xkb:ru"),
// any other is listed without a key layout. The current source is the one of the field
// typed in last, or the group's default before any field; selecting one sets it for that
// field and makes it the group's default, which the framework carries to other fields as
// its shared input state says.
class Fcitx5InputSources : public InputSourceService {
public:
    // The instance must outlive the sources.
    explicit Fcitx5InputSources(fcitx::Instance& instance) : instance_(instance) {}

    std::vector<InputSourceProperties> enabledSources() const override;
    std::optional<InputSourceProperties> currentKeyboardLayout() const override;
    std::optional<InputSourceProperties> currentInputSource() const override;
    SourceSelection select(InputSourceHandle source) override;
    std::optional<std::string> translateKey(InputSourceHandle source, std::uint16_t keyCode,
                                            std::uint64_t flags) const override;

    // What the key types in the current source, for the tap's events.
    std::optional<std::string> translateInCurrent(std::uint16_t keyCode, std::uint64_t flags) const;
    // While the program itself switches: a switch seen then is not the user's.
    bool isSelecting() const { return selecting_; }
    // The XKB layout a keyboard input method types: "keyboard-us-intl" → "us(intl)".
    static std::optional<std::string> layoutOf(const std::string& inputMethod);

private:
    std::optional<InputSourceProperties> propertiesOf(const std::string& inputMethod) const;
    std::optional<std::string> translateIn(const std::string& inputMethod, std::uint16_t keyCode,
                                           std::uint64_t flags) const;
    const std::vector<fcitx::InputMethodGroupItem>& inputMethods() const;
    std::string currentInputMethod() const;
    std::optional<std::string> inputMethodOf(InputSourceHandle source) const;
    InputSourceHandle handleFor(const std::string& inputMethod) const;
    const XkbLayout* compiled(const std::string& layout) const;

    fcitx::Instance& instance_;
    bool selecting_ = false;
    // Kept for the program's life: an input method keeps its handle, a layout is compiled once.
    mutable std::map<std::string, InputSourceHandle> handles_;
    mutable std::map<std::string, std::unique_ptr<XkbLayout>> layouts_;
};

}  // namespace tessora
