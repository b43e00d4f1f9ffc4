#pragma once

#include "platform/EventTapService.h"
#include "platform/SecureInputService.h"
#include "platform/SharedEventTap.h"
#include "platform/Workspace.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11InputSources.h"
#include "platform/x11/X11KeyInjector.h"
#include "platform/x11/X11KeyboardGrabs.h"
#include "platform/x11/X11PostedKeys.h"
#include "platform/x11/X11PressPairs.h"
#include "platform/x11/X11ServerClock.h"
#include "platform/xkb/ModifierKeys.h"
#include "support/MainQueue.h"

#include <X11/extensions/XInput2.h>

#include <deque>
#include <memory>
#include <string>

namespace tessora {

// The one line every key takes on X: the keys of the grabbed keyboards and the events the
// program posts join one queue in order. Each waits for the tap's callback on a turn of the
// main queue, when the tap watches its kind, and what the callback lets through is typed
// into the focused window; what it drops is gone. Keys the tap does not watch (key-ups,
// keys the project has no code for) keep their place in the line but skip the callback.
// While no tap listens, or secure input is engaged, everything goes straight through; a
// posted event then goes at once, so that keys posted while the callback blocks (copying
// for a conversion) reach the application meanwhile. Mouse buttons are only watched.
// A keyboard hands over its next key only once the one before has been routed, so that
// the keys not yet routed wait at the server, where they outlive this connection.
class X11EventRouter : public EventTapService {
public:
    struct Collaborators {
        X11Display& display;
        X11KeyboardGrabs& grabs;
        X11InputSources& sources;
        X11KeyInjector& injector;
        X11PostedKeys& postedKeys;
        const Workspace& workspace;
        const SecureInputService& secureInput;
        MainQueue& queue;
    };

    explicit X11EventRouter(Collaborators collaborators);
    ~X11EventRouter() override;
    X11EventRouter(const X11EventRouter&) = delete;
    X11EventRouter& operator=(const X11EventRouter&) = delete;

    // A new tap replaces the one before. None when the keyboards cannot be grabbed; why is
    // logged once.
    std::unique_ptr<EventTap> createTap(std::uint64_t eventMask, Callback callback) override;
    void enqueuePosted(KeyboardEvent event);

private:
    enum class Origin { userKey, userPassing, posted, pointer };
    struct Entry {
        KeyboardEvent event;
        Origin origin = Origin::userKey;
        unsigned int keycode = 0;  // the X keycode of a user's key
        int deviceId = 0;          // the keyboard a user's key came from
        bool press = false;
        bool loneAltRelease = false;  // an Alt key let go with nothing else since its press
    };

    void handle(XEvent& event);
    void keyEvent(const XIDeviceEvent& device, bool press);
    void buttonEvent(const XIRawEvent& raw);
    KeyboardEvent makeEvent(EventType type, std::uint16_t keyCode, std::uint64_t flags, unsigned long serverTime);
    void enqueue(Entry entry);
    void scheduleTurn();
    void turn();
    void routeFront();
    void route(Entry& entry);
    void noteAltTap(Entry& entry);
    bool tapListens() const;
    bool tapWatches(const Entry& entry) const;
    void routeUsersKey(const Entry& entry, bool dropped);
    void deliver(const Entry& entry);
    void tapInvalidated();
    void settleLoneAltRelease();

    Collaborators c_;
    X11Display::HandlerId handler_;
    std::shared_ptr<SharedEventTap::State> tap_;
    std::deque<Entry> queue_;
    bool inCallback_ = false;
    bool altAlone_ = false;  // the last event routed pressed Alt
    const Entry* loneAltRelease_ = nullptr;  // such a release while its callback runs
    bool loneAltSettled_ = false;
    X11PressPairs pairs_;
    X11ServerClock serverClock_;
    bool reportedGrabFailure_ = false;
    ScheduledTask turn_;
    ScheduledTask grabRelease_;
};

}  // namespace tessora
