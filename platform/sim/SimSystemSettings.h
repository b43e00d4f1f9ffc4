#pragma once

#include "platform/SystemSettings.h"

#include <string>
#include <vector>

namespace tessora {

class SimKeyboard;

// Desktop settings of the simulated system; tests set them directly. The layout switch is
// the simulated keyboard's, when one is attached.
class SimSystemSettings : public SystemSettings {
public:
    bool switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const override;
    std::vector<std::string> preferredLanguages() const override { return languages_; }

    void attachKeyboard(const SimKeyboard* keyboard) { keyboard_ = keyboard; }
    void setPreferredLanguages(std::vector<std::string> languages) { languages_ = std::move(languages); }

private:
    const SimKeyboard* keyboard_ = nullptr;
    std::vector<std::string> languages_;
};

}  // namespace tessora
