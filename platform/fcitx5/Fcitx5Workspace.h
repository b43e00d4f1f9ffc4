#pragma once

#include "platform/Workspace.h"

#include <fcitx-utils/handlertable.h>
#include <fcitx/instance.h>

#include <memory>
#include <string>

namespace tessora {

// The application in front is the program of the text field typed in last, as its
// frontend names it: what a toolkit's module sends (GTK's program name, Qt's application
// name) or the process of an X window. Some frontends send no name (IBus clients, Wayland
// before the framework's 5.0.22): those fields belong to no application. Nothing here
// knows the other running applications.
class Fcitx5Workspace : public Workspace {
public:
    // The instance must outlive the workspace.
    explicit Fcitx5Workspace(fcitx::Instance& instance);

    std::optional<RunningApplication> frontApplication() const override;
    std::vector<RunningApplication> runningApplications() const override;
    std::optional<std::string> executableName(std::int64_t) const override { return std::nullopt; }
    void setActivationObserver(ActivationObserver observer) override { observer_ = std::move(observer); }

private:
    void focused();

    fcitx::Instance& instance_;
    ActivationObserver observer_;
    std::string lastActivated_;
    std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>> focusWatcher_;
};

}  // namespace tessora
