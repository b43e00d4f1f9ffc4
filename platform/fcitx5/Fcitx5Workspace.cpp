/*
 * Derives the application in front from the text field used last and tells the observer when it
 * changes. Focus events and changes of the front window both lead to focused(), which compares the
 * program's name with the last one seen before it calls the observer.
 */
#include "platform/fcitx5/Fcitx5Workspace.h"

#include "platform/fcitx5/Fcitx5Guard.h"

#include <fcitx/inputcontext.h>
#include <fcitx/instance.h>

#include <string_view>

namespace tessora {

Fcitx5Workspace::Fcitx5Workspace(fcitx::Instance& instance, Fcitx5WaylandConnections& connections)
    : instance_(instance), frontWindow_(connections, [this] { focused(); }) {
    focusWatcher_ = instance_.watchEvent(fcitx::EventType::InputContextFocusIn, fcitx::EventWatcherPhase::Default,
                                         [this](fcitx::Event&) { runGuarded("a focus handler", [this] { focused(); }); });
}

std::optional<RunningApplication> Fcitx5Workspace::frontApplication() const {
    const fcitx::InputContext* field = instance_.mostRecentInputContext();
    if (field == nullptr) return std::nullopt;
    std::string program = programOf(*field);
    if (program.empty()) return std::nullopt;
    // No process is looked up: the name serves as the id too, and pid stays 0.
    return RunningApplication{.id = program, .pid = 0, .name = program};
}

std::string Fcitx5Workspace::programOf(const fcitx::InputContext& field) const {
    if (!field.program().empty()) return field.program();
    if (std::string_view(field.frontend()).starts_with("wayland")) return frontWindow_.applicationId();
    return {};
}

std::vector<RunningApplication> Fcitx5Workspace::runningApplications() const {
    if (auto front = frontApplication()) return {std::move(*front)};
    return {};
}

// Each field of an application gains focus in turn; the application came to the front
// only when the one before was another.
void Fcitx5Workspace::focused() {
    const auto front = frontApplication();
    // An unnamed field leaves lastActivated_ alone, so going from one application to such a field
    // and back reports nothing.
    if (!front || front->id == lastActivated_) return;
    lastActivated_ = front->id;
    if (observer_) observer_(*front);
}

}  // namespace tessora
