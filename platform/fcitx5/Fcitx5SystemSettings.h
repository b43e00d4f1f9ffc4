#pragma once

#include "platform/SystemSettings.h"
#include "platform/xdg/LocaleLanguages.h"

namespace fcitx {
class Instance;
}

namespace tessora {

// The desktop settings the program reads inside the framework: its own keys that switch
// input methods (the trigger keys, the left Shift tap, the keys that go through the
// group's input methods) stand for the keyboard's layout switch, and the locale
// environment for the preferred languages.
class Fcitx5SystemSettings : public SystemSettings {
public:
    // The instance must outlive the settings.
    explicit Fcitx5SystemSettings(fcitx::Instance& instance,
                                  LocaleLanguages::Environment environment = LocaleLanguages::processEnvironment())
        : instance_(instance), environment_(std::move(environment)) {}

    bool switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const override;
    std::vector<std::string> preferredLanguages() const override { return LocaleLanguages::of(environment_); }

private:
    fcitx::Instance& instance_;
    LocaleLanguages::Environment environment_;
};

}  // namespace tessora
