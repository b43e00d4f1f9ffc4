#pragma once

#include "platform/Accessibility.h"

namespace tessora {

class SimDesktop;

// Accessibility of the simulated desktop: the focused element is the front application's
// text field.
class SimAccessibility : public Accessibility {
public:
    // The desktop must outlive this.
    explicit SimAccessibility(SimDesktop& desktop) : desktop_(desktop) {}

    std::optional<std::size_t> focusedSelectionLength() const override;

    // As an application that does not support selection queries or does not answer in time.
    void setFocusedElementAnswers(bool answers) { focusedElementAnswers_ = answers; }

private:
    SimDesktop& desktop_;
    bool focusedElementAnswers_ = true;
};

}  // namespace tessora
