#pragma once

#include "platform/SystemSettings.h"

#include <functional>
#include <string>
#include <vector>

namespace tessora {

class X11Display;

// The desktop settings the program reads, on X: the group-switching shortcut among the
// keymap's XKB options, answered as the system's "select next/previous input source"
// hotkeys (60 and 61), and the preferred languages of the locale environment.
class X11SystemSettings : public SystemSettings {
public:
    using Environment = std::function<const char*(const char* name)>;

    explicit X11SystemSettings(X11Display& display, Environment environment = defaultEnvironment());

    std::optional<nlohmann::json> symbolicHotkeys() const override;
    std::vector<std::string> preferredLanguages() const override;

    // The hotkey table for these XKB options; entries only for a shortcut found among them.
    static nlohmann::json hotkeysForOptions(const std::vector<std::string>& options);
    // The languages of a locale environment as gettext reads it, as language tags.
    static std::vector<std::string> languagesOf(const Environment& environment);

private:
    static Environment defaultEnvironment();

    X11Display& display_;
    Environment environment_;
};

}  // namespace tessora
