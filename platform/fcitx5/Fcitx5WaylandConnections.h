#pragma once

#include <fcitx-utils/handlertable.h>
#include <fcitx/instance.h>
#include <wayland_public.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tessora {

// The framework's connections to Wayland compositors, one a display it serves.
class Fcitx5WaylandConnections {
public:
    using Opened = std::function<void(const std::string& name, wl_display* display)>;
    using Closed = std::function<void(const std::string& name)>;

    // The instance must outlive this. Without the framework's Wayland module there are none.
    explicit Fcitx5WaylandConnections(fcitx::Instance& instance);
    Fcitx5WaylandConnections(const Fcitx5WaylandConnections&) = delete;
    Fcitx5WaylandConnections& operator=(const Fcitx5WaylandConnections&) = delete;

    // One observer, told of the connections open now and of each one opened or closed later;
    // empty functions end the observing.
    void observe(Opened opened, Closed closed);

    // Sends what was written to every connection. The framework sends only once it has
    // handled an event from the compositor, so an edit made from a task of the program's,
    // not from a key handler, would wait for the next event: the user's next key, perhaps.
    void flush() const;

private:
    void opened(const std::string& name, wl_display* display);
    void closed(const std::string& name);

    std::map<std::string, wl_display*> displays_;
    Opened opened_;
    Closed closed_;
    std::unique_ptr<fcitx::HandlerTableEntry<fcitx::WaylandConnectionCreated>> createdWatcher_;
    std::unique_ptr<fcitx::HandlerTableEntry<fcitx::WaylandConnectionClosed>> closedWatcher_;
};

}  // namespace tessora
