/*
 * Follows the active window through the wlroots foreign toplevel protocol and keeps its
 * application id. On each display the registry leads to the window list, the list to window
 * handles, and each handle's events fill a Window. Values gather in its reported fields until the
 * done event copies them over and windowChanged decides whether the front has moved. The front is
 * a plain pointer to a Window owned by its connection, so it has to be forgotten before that
 * Window is destroyed.
 */
#include "platform/fcitx5/Fcitx5WaylandFrontWindow.h"

#include "platform/fcitx5/Fcitx5Guard.h"
#include "platform/fcitx5/Fcitx5WaylandConnections.h"

#include <wlr-foreign-toplevel-management-unstable-v1-client-protocol.h>

#include <algorithm>
#include <cstring>
#include <span>

namespace tessora {

// One window as the compositor last reported it; a report counts once it is done.
struct Fcitx5WaylandFrontWindow::Window {
    Window(Connection& connection, zwlr_foreign_toplevel_handle_v1* handle) : connection(connection), handle(handle) {}
    // The Window owns its handle, so erasing it from the connection's map also ends the handle's
    // events.
    ~Window() { zwlr_foreign_toplevel_handle_v1_destroy(handle); }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Connection& connection;
    zwlr_foreign_toplevel_handle_v1* handle;
    std::string applicationId{};
    bool active = false;
    // These outlast the done event: a later report that brings only a new state is completed with
    // the id from before.
    std::string reportedApplicationId{};
    bool reportedActive = false;
};

// The windows the compositor lists on one of the framework's connections to it.
struct Fcitx5WaylandFrontWindow::Connection {
    Connection(Fcitx5WaylandFrontWindow& owner, wl_display* display)
        : owner(owner), registry(wl_display_get_registry(display)) {}
    ~Connection() {
        // Windows go before the list and the registry they came from. Left to the member's own
        // destructor, they would be destroyed after both.
        windows.clear();
        // Null when the compositor never offered a window list or has finished it.
        if (manager != nullptr) zwlr_foreign_toplevel_manager_v1_destroy(manager);
        wl_registry_destroy(registry);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Fcitx5WaylandFrontWindow& owner;
    wl_registry* registry;
    zwlr_foreign_toplevel_manager_v1* manager = nullptr;
    std::map<zwlr_foreign_toplevel_handle_v1*, std::unique_ptr<Window>> windows{};
};

namespace {

using Window = Fcitx5WaylandFrontWindow::Window;
using Connection = Fcitx5WaylandFrontWindow::Connection;

constexpr std::uint32_t activatedState = ZWLR_FOREIGN_TOPLEVEL_HANDLE_V1_STATE_ACTIVATED;

// The compositor calls in from the framework's dispatch: nothing may be thrown back at it.
template <typename Work>
void guarded(Work&& work) {
    runGuarded("a window report", std::forward<Work>(work));
}

void applicationIdReported(void* data, zwlr_foreign_toplevel_handle_v1*, const char* id) {
    // The string belongs to the event and is gone after it, so it is copied.
    guarded([&] { static_cast<Window*>(data)->reportedApplicationId = id; });
}

void stateReported(void* data, zwlr_foreign_toplevel_handle_v1*, wl_array* states) {
    guarded([&] {
        // The array's size is in bytes: 8 bytes are two states. Each event carries the whole list,
        // so a list without the activated state means the window is not active.
        const std::span<const std::uint32_t> listed(static_cast<const std::uint32_t*>(states->data),
                                                    states->size / sizeof(std::uint32_t));
        static_cast<Window*>(data)->reportedActive = std::ranges::find(listed, activatedState) != listed.end();
    });
}

void reportDone(void* data, zwlr_foreign_toplevel_handle_v1*) {
    guarded([&] {
        auto& window = *static_cast<Window*>(data);
        // Copied, not moved, so the reported id is still there for the next done event.
        window.applicationId = window.reportedApplicationId;
        window.active = window.reportedActive;
        window.connection.owner.windowChanged(window);
    });
}

void closeReported(void* data, zwlr_foreign_toplevel_handle_v1* handle) {
    guarded([&] {
        auto& window = *static_cast<Window*>(data);
        // Taken before the erase, which destroys the window. The owner compares the window with
        // its front first, and nothing may touch the window afterwards.
        Connection& connection = window.connection;
        connection.owner.windowClosed(window);
        connection.windows.erase(handle);
    });
}

void titleReported(void*, zwlr_foreign_toplevel_handle_v1*, const char*) {}
void outputChanged(void*, zwlr_foreign_toplevel_handle_v1*, wl_output*) {}

// libwayland keeps a pointer to this table, so it must outlive the handles. It aborts on an event
// whose handler is null, which is why even the ignored events have one.
const zwlr_foreign_toplevel_handle_v1_listener windowListener{
    .title = titleReported,
    .app_id = applicationIdReported,
    .output_enter = outputChanged,
    .output_leave = outputChanged,
    .state = stateReported,
    .done = reportDone,
    .closed = closeReported,
};

void windowOpened(void* data, zwlr_foreign_toplevel_manager_v1*, zwlr_foreign_toplevel_handle_v1* handle) {
    guarded([&] {
        auto& connection = *static_cast<Connection*>(data);
        auto window = std::make_unique<Window>(connection, handle);
        // The listener holds the Window's address. Moving the unique_ptr into the map leaves the
        // Window where it is, so the address stays good.
        zwlr_foreign_toplevel_handle_v1_add_listener(handle, &windowListener, window.get());
        connection.windows.emplace(handle, std::move(window));
    });
}

void listFinished(void* data, zwlr_foreign_toplevel_manager_v1* manager) {
    guarded([&] {
        zwlr_foreign_toplevel_manager_v1_destroy(manager);
        // Cleared so that the Connection's destructor does not destroy the list a second time.
        // Windows already listed stay until they close.
        static_cast<Connection*>(data)->manager = nullptr;
    });
}

const zwlr_foreign_toplevel_manager_v1_listener listListener{.toplevel = windowOpened, .finished = listFinished};

void globalOffered(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
    guarded([&] {
        auto& connection = *static_cast<Connection*>(data);
        const bool windowList = std::strcmp(interface, zwlr_foreign_toplevel_manager_v1_interface.name) == 0;
        if (connection.manager != nullptr || !windowList) return;
        // Bound at version 1, whose events the listeners cover. A higher version can send further
        // events and would need handlers for them first.
        connection.manager = static_cast<zwlr_foreign_toplevel_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_foreign_toplevel_manager_v1_interface, 1));
        zwlr_foreign_toplevel_manager_v1_add_listener(connection.manager, &listListener, &connection);
    });
}

void globalWithdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener registryListener{.global = globalOffered, .global_remove = globalWithdrawn};

}  // namespace

Fcitx5WaylandFrontWindow::Fcitx5WaylandFrontWindow(Fcitx5WaylandConnections& connections, ChangeObserver observer)
    : observer_(std::move(observer)), framework_(connections) {
    // Comes last because observe calls connected at once for each display already open, and
    // connected uses the members.
    framework_.observe([this](const std::string& name, wl_display* display) { connected(name, display); },
                       [this](const std::string& name) { disconnected(name); });
}

Fcitx5WaylandFrontWindow::~Fcitx5WaylandFrontWindow() {
    // Observing ends first, so no connection change can call into an object half torn down. The
    // connections must therefore outlive this object.
    framework_.observe({}, {});
    forgetFront();
    connections_.clear();
}

void Fcitx5WaylandFrontWindow::connected(const std::string& name, wl_display* display) {
    auto connection = std::make_unique<Connection>(*this, display);
    wl_registry_add_listener(connection->registry, &registryListener, connection.get());
    connections_[name] = std::move(connection);
    // Asking for the registry only writes the request to a buffer; without the flush it would wait
    // there until something else sent it.
    wl_display_flush(display);
}

void Fcitx5WaylandFrontWindow::disconnected(const std::string& name) {
    const auto found = connections_.find(name);
    if (found == connections_.end()) return;
    // Checked while the connection still exists, since its windows go with it.
    if (frontWindow_ != nullptr && &frontWindow_->connection == found->second.get()) forgetFront();
    connections_.erase(found);
}

// When the front passes from A to B, the reports may come in either order. If B's comes first, B
// becomes the front and A's inactive report is ignored. If A's comes first, the front is empty
// until B's arrives, and the observer is called both times. A report that changes neither the
// front window nor its id, such as a new title, calls no one.
void Fcitx5WaylandFrontWindow::windowChanged(const Window& window) {
    if (window.active) {
        if (frontWindow_ == &window && front_ == window.applicationId) return;
        frontWindow_ = &window;
        front_ = window.applicationId;
    } else {
        if (frontWindow_ != &window) return;
        forgetFront();
    }
    if (observer_) observer_();
}

// Clears the front without calling the observer, which only windowChanged does.
void Fcitx5WaylandFrontWindow::windowClosed(const Window& window) {
    if (frontWindow_ == &window) forgetFront();
}

void Fcitx5WaylandFrontWindow::forgetFront() {
    frontWindow_ = nullptr;
    front_.clear();
}

}  // namespace tessora
