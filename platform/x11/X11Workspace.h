#pragma once

#include "platform/Workspace.h"
#include "platform/x11/X11Windows.h"

#include <map>
#include <optional>

namespace tessora {

// The applications of an X session: the one owning the focused window is in front; the
// running ones are those with client windows. An application is known by its window
// class. Activation notices follow focus changes that bring another application forward.
class X11Workspace : public Workspace {
public:
    explicit X11Workspace(X11Windows& windows) : windows_(windows) {}

    // The focus tracker tells of every focus change here.
    void focusChanged(Window focus);

    std::optional<RunningApplication> frontApplication() const override { return front_; }
    std::vector<RunningApplication> runningApplications() const override;
    void setActivationObserver(ActivationObserver observer) override { observer_ = std::move(observer); }

private:
    X11Windows& windows_;
    ActivationObserver observer_;
    std::optional<RunningApplication> front_;
};

}  // namespace tessora
