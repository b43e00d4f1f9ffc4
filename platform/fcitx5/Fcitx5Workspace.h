#pragma once

#include "platform/Workspace.h"
#include "platform/fcitx5/Fcitx5WaylandFrontWindow.h"

#include <fcitx-utils/handlertable.h>
#include <fcitx/instance.h>

#include <memory>
#include <string>

namespace tessora {

// The application in front is the program of the text field typed in last, as its
// frontend names it: what a toolkit's module sends (GTK's program name, Qt's application
// name) or the process of an X window. Wayland fields the framework names no program for
// (before its 5.0.22) belong to the application of the window in front, where the
// compositor tells; IBus clients send no name and belong to none. Nothing here knows the
// other running applications.
class Fcitx5Workspace : public Workspace {
public:
    // The instance and the connections must outlive the workspace.
    Fcitx5Workspace(fcitx::Instance& instance, Fcitx5WaylandConnections& connections);

    std::optional<RunningApplication> frontApplication() const override;
    std::vector<RunningApplication> runningApplications() const override;
    void setActivationObserver(ActivationObserver observer) override { observer_ = std::move(observer); }

private:
    void focused();
    std::string programOf(const fcitx::InputContext& field) const;

    fcitx::Instance& instance_;
    ActivationObserver observer_;
    std::string lastActivated_;
    std::unique_ptr<fcitx::HandlerTableEntry<fcitx::EventHandler>> focusWatcher_;
    Fcitx5WaylandFrontWindow frontWindow_;
};

}  // namespace tessora
