#pragma once

#include "platform/Accessibility.h"

#include <utility>

namespace tessora {

class SimDesktop;

// Accessibility of the simulated desktop: the focused element is the front application's
// text field, and the windows on screen are whatever a test puts there (none at first).
class SimAccessibility : public Accessibility {
public:
    // The desktop must outlive this.
    explicit SimAccessibility(SimDesktop& desktop) : desktop_(desktop) {}

    std::optional<std::size_t> focusedSelectionLength() const override;
    std::optional<std::vector<std::string>> onScreenWindowOwners() const override;

    // As an application that does not support selection queries or does not answer in time.
    void setFocusedElementAnswers(bool answers) { focusedElementAnswers_ = answers; }
    // None: the window server gives no list.
    void setOnScreenWindowOwners(std::optional<std::vector<std::string>> owners) { windowOwners_ = std::move(owners); }

private:
    SimDesktop& desktop_;
    bool focusedElementAnswers_ = true;
    std::optional<std::vector<std::string>> windowOwners_ = std::vector<std::string>{};
};

}  // namespace tessora
