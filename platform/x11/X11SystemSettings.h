#pragma once

#include "platform/SystemSettings.h"
#include "platform/xdg/LocaleLanguages.h"

#include <string>
#include <vector>

namespace tessora {

class X11Display;

// The desktop settings the program reads, on X: the layout switch of the server's keymap,
// as its XKB options make it, and the preferred languages of the locale environment.
class X11SystemSettings : public SystemSettings {
public:
    explicit X11SystemSettings(X11Display& display,
                               LocaleLanguages::Environment environment = LocaleLanguages::processEnvironment());

    bool switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const override;
    std::vector<std::string> preferredLanguages() const override;

private:
    X11Display& display_;
    LocaleLanguages::Environment environment_;
};

}  // namespace tessora
