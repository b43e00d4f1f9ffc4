#pragma once

#include "platform/SystemSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace tessora {

class X11Display;

// The desktop settings the program reads, on X: the layout switch of the server's keymap,
// as its XKB options make it, and the preferred languages of the locale environment.
class X11SystemSettings : public SystemSettings {
public:
    using Environment = std::function<const char*(const char* name)>;

    explicit X11SystemSettings(X11Display& display, Environment environment = defaultEnvironment());

    bool switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const override;
    std::vector<std::string> preferredLanguages() const override;

    // The languages of a locale environment as gettext reads it, as language tags.
    static std::vector<std::string> languagesOf(const Environment& environment);

private:
    static Environment defaultEnvironment();

    X11Display& display_;
    Environment environment_;
};

}  // namespace tessora
