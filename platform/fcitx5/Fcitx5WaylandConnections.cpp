/*
 * Keeps the open Wayland displays by connection name, as the framework's Wayland module reports
 * them, and passes each change on to one observer. The map lets a late observer catch up and lets
 * flush reach every display.
 */
#include "platform/fcitx5/Fcitx5WaylandConnections.h"

#include "platform/fcitx5/Fcitx5Guard.h"

#include <fcitx/addonmanager.h>

namespace tessora {

Fcitx5WaylandConnections::Fcitx5WaylandConnections(fcitx::Instance& instance) {
    auto* wayland = instance.addonManager().addon("wayland");
    if (wayland == nullptr) return;
    closedWatcher_ = wayland->call<fcitx::IWaylandModule::addConnectionClosedCallback>(
        [this](const std::string& name, wl_display*) {
            runGuarded("a closed Wayland connection", [&] { closed(name); });
        });
    createdWatcher_ = wayland->call<fcitx::IWaylandModule::addConnectionCreatedCallback>(
        [this](const std::string& name, wl_display* display, fcitx::FocusGroup*) {
            runGuarded("a new Wayland connection", [&] { opened(name, display); });
        });
}

void Fcitx5WaylandConnections::observe(Opened opened, Closed closed) {
    opened_ = std::move(opened);
    closed_ = std::move(closed);
    // Calling an empty function would throw, so the replay of the open connections stops here when
    // observing ends.
    if (!opened_) return;
    for (const auto& [name, display] : displays_) opened_(name, display);
}

void Fcitx5WaylandConnections::flush() const {
    for (const auto& [name, display] : displays_) wl_display_flush(display);
}

void Fcitx5WaylandConnections::opened(const std::string& name, wl_display* display) {
    // Recorded before the observer hears of it, so a flush made from the observer already covers
    // the new display.
    displays_[name] = display;
    if (opened_) opened_(name, display);
}

void Fcitx5WaylandConnections::closed(const std::string& name) {
    // The observer goes first, to let go of what it holds on the display while it is still listed.
    if (closed_) closed_(name);
    displays_.erase(name);
}

}  // namespace tessora
