#pragma once

#include <wayland-client.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tessora {

class Fcitx5WaylandConnections;

// The application of the window in front on a Wayland desktop, for fields whose frontend
// sends no program name (the framework before 5.0.22 names none on Wayland). Read from the
// compositor's list of windows on the framework's own connections, where the compositor
// offers one (wlroots-based ones such as sway); elsewhere it knows none.
class Fcitx5WaylandFrontWindow {
public:
    using ChangeObserver = std::function<void()>;

    // The connections must outlive this. observer is called on the event loop when another
    // window comes to the front.
    Fcitx5WaylandFrontWindow(Fcitx5WaylandConnections& connections, ChangeObserver observer);
    ~Fcitx5WaylandFrontWindow();
    Fcitx5WaylandFrontWindow(const Fcitx5WaylandFrontWindow&) = delete;
    Fcitx5WaylandFrontWindow& operator=(const Fcitx5WaylandFrontWindow&) = delete;

    // The application id of the active window; empty when none is known.
    const std::string& applicationId() const { return front_; }

    struct Window;
    struct Connection;
    // Called by a connection's windows as the compositor reports them.
    void windowChanged(const Window& window);
    void windowClosed(const Window& window);

private:
    void connected(const std::string& name, wl_display* display);
    void disconnected(const std::string& name);
    void forgetFront();

    ChangeObserver observer_;
    std::map<std::string, std::unique_ptr<Connection>> connections_;
    const Window* frontWindow_ = nullptr;
    std::string front_;
    Fcitx5WaylandConnections& framework_;
};

}  // namespace tessora
