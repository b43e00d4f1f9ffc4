#include "platform/x11/X11EventRouter.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbKeyCodes.h"
#include "support/Logger.h"

#include <chrono>

namespace tessora {

namespace {

std::uint64_t monotonicNanoseconds() {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

std::optional<EventType> mouseDownOf(int button) {
    if (button == 1) return EventType::leftMouseDown;
    if (button == 3) return EventType::rightMouseDown;
    if (button == 2 || button >= 8) return EventType::otherMouseDown;
    return std::nullopt;  // 4 to 7 scroll
}

}  // namespace

X11EventRouter::X11EventRouter(Collaborators collaborators)
    : c_(collaborators), handler_(c_.display.addEventHandler([this](XEvent& event) { handle(event); })) {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, sizeof bits, bits};
    XISelectEvents(c_.display.xlib(), c_.display.root(), &mask, 1);
}

// The keys the keyboards still hold go straight through on the way out.
X11EventRouter::~X11EventRouter() {
    if (tap_) {
        tap_->invalidated = nullptr;
        tap_->valid = false;
    }
    c_.grabs.release();
    c_.display.removeEventHandler(handler_);
}

std::unique_ptr<EventTap> X11EventRouter::createTap(std::uint64_t eventMask, Callback callback) {
    if (!callback) return nullptr;
    std::string reason;
    if (!c_.grabs.isHolding() && !c_.grabs.grab(reason)) {
        if (!reportedGrabFailure_) logger().error("x11: cannot watch the keyboard: {}", reason);
        reportedGrabFailure_ = true;
        return nullptr;
    }
    if (tap_) {
        tap_->invalidated = nullptr;
        tap_->valid = false;
        tap_->enabled = false;
    }
    tap_ = std::make_shared<SharedEventTap::State>(
        SharedEventTap::State{eventMask, std::move(callback), false, true, [this] { tapInvalidated(); }});
    return std::make_unique<SharedEventTap>(tap_);
}

// The hotkey stops its tap and starts a new one within a callback: the keyboards are let go
// only when no tap follows within the turn.
void X11EventRouter::tapInvalidated() {
    if (loneAltRelease_ != nullptr) settleLoneAltRelease();
    grabRelease_ = c_.queue.runAfter(0, [this] {
        if (!tapListens() && !(tap_ && tap_->valid)) c_.grabs.release();
    });
    if (!queue_.empty()) scheduleTurn();
}

void X11EventRouter::handle(XEvent& event) {
    if (event.type != GenericEvent || event.xcookie.extension != c_.display.xiOpcode() || event.xcookie.data == nullptr) {
        return;
    }
    const int type = event.xcookie.evtype;
    if (type == XI_KeyPress || type == XI_KeyRelease) {
        const auto& device = *static_cast<const XIDeviceEvent*>(event.xcookie.data);
        if (c_.grabs.holds(device.deviceid)) keyEvent(device, type == XI_KeyPress);
    } else if (type == XI_RawButtonPress) {
        buttonEvent(*static_cast<const XIRawEvent*>(event.xcookie.data));
    }
}

// What a key is comes from the keymap as the server runs it: Caps Lock may be Control or
// Escape, Right Alt the layout switch, and Alt with Shift switches where grp: says so. A
// modifier's release that changes nothing (a lock's) tells the tap nothing.
void X11EventRouter::keyEvent(const XIDeviceEvent& device, bool press) {
    Entry entry{{}, Origin::userPassing, static_cast<unsigned int>(device.detail), device.deviceid, press, false};
    const auto keyCode = XkbKeyCodes::fromXkb(entry.keycode);
    XkbKeyboardState* keyboard = c_.sources.keyboard();
    const bool modifierKey = keyCode && keyboard && keyboard->isModifierKey(*keyCode);
    const bool repeat = (device.flags & XIKeyRepeat) != 0;
    if (!keyCode || !keyboard || (modifierKey && repeat)) {
        enqueue(std::move(entry));
        return;
    }
    const std::uint64_t held = keyboard->flags();
    const auto change = repeat ? XkbKeyboardState::Change{} : press ? keyboard->press(*keyCode) : keyboard->release(*keyCode);
    const std::uint64_t switched = change.layout ? EventFlag::layoutSwitch : 0;
    if (!modifierKey) {
        entry.event = makeEvent(press ? EventType::keyDown : EventType::keyUp, *keyCode, held | switched, device.time);
        entry.origin = Origin::userKey;
    } else {
        entry.event = makeEvent(EventType::flagsChanged, *keyCode, keyboard->flags() | switched, device.time);
        entry.origin = change.modifiers || change.layout ? Origin::userKey : Origin::userPassing;
    }
    enqueue(std::move(entry));
}

void X11EventRouter::buttonEvent(const XIRawEvent& raw) {
    const auto type = mouseDownOf(raw.detail);
    if (!type) return;
    XkbKeyboardState* keyboard = c_.sources.keyboard();
    enqueue(Entry{makeEvent(*type, 0, keyboard ? keyboard->flags() : 0, raw.time), Origin::pointer, 0, 0, true, false});
}

KeyboardEvent X11EventRouter::makeEvent(EventType type, std::uint16_t keyCode, std::uint64_t flags,
                                        unsigned long serverTime) {
    KeyboardEvent event;
    event.type = type;
    event.keyCode = keyCode;
    event.flags = flags;
    event.timestamp = serverClock_.timestampOf(serverTime, monotonicNanoseconds());
    const auto front = c_.workspace.frontApplication();
    event.targetPid = front ? front->pid : 0;
    if (type == EventType::keyDown || type == EventType::keyUp) {
        const XkbLayout* layout = c_.sources.layoutOfGroup(c_.sources.currentGroup());
        if (layout != nullptr) {
            event.text = layout->translate(keyCode, event.flags & EventFlag::characterLevels).value_or(std::string());
        }
    }
    return event;
}

void X11EventRouter::enqueuePosted(KeyboardEvent event) {
    if (loneAltRelease_ != nullptr) settleLoneAltRelease();
    enqueue(Entry{std::move(event), Origin::posted, 0, 0, true, false});
}

// Without a tap listening nothing is asked, so nothing needs to wait for a turn.
void X11EventRouter::enqueue(Entry entry) {
    queue_.push_back(std::move(entry));
    if (tapListens()) {
        scheduleTurn();
        return;
    }
    while (!queue_.empty()) routeFront();
}

void X11EventRouter::scheduleTurn() {
    if (turn_) return;
    turn_ = c_.queue.runAfter(0, [this] {
        turn_.reset();
        turn();
    });
}

void X11EventRouter::turn() {
    if (queue_.empty() || inCallback_) return;
    routeFront();
    if (!queue_.empty()) scheduleTurn();
}

void X11EventRouter::routeFront() {
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    route(entry);
    if (entry.deviceId != 0) c_.grabs.allowNext(entry.deviceId);
}

void X11EventRouter::route(Entry& entry) {
    noteAltTap(entry);
    if (entry.origin == Origin::userPassing && entry.press && entry.event.type == EventType::flagsChanged) {
        pairs_.defer(entry.keycode);
        return;
    }
    bool dropped = false;
    if (tapWatches(entry)) {
        // Held here, the callback lives on whatever the callback does to its tap.
        const std::shared_ptr<SharedEventTap::State> tap = tap_;
        inCallback_ = true;
        loneAltRelease_ = entry.loneAltRelease ? &entry : nullptr;
        loneAltSettled_ = false;
        dropped = tap->callback(entry.event) == TapVerdict::drop;
        inCallback_ = false;
        loneAltRelease_ = nullptr;
        if (loneAltSettled_) return;
    }
    if (entry.origin == Origin::pointer) return;
    if (entry.origin == Origin::posted) {
        pairs_.pressed(XkbKeyCodes::toXkb(entry.event.keyCode));
        if (!dropped) deliver(entry);
        return;
    }
    routeUsersKey(entry, dropped);
}

void X11EventRouter::routeUsersKey(const Entry& entry, bool dropped) {
    if (entry.press) {
        if (dropped) {
            pairs_.heldBack(entry.keycode);
            return;
        }
        pairs_.pressed(entry.keycode);
        deliver(entry);
        return;
    }
    switch (pairs_.release(entry.keycode, dropped)) {
        case X11PressPairs::Release::deliverWithPress:
            c_.injector.passThrough(entry.keycode, true);
            deliver(entry);
            break;
        case X11PressPairs::Release::deliver:
            deliver(entry);
            break;
        case X11PressPairs::Release::swallow:
            break;
    }
}

// Whether Alt is let go with nothing else in between, in the order events reach the
// application: a held tap replayed later counts as much as one that passes at once.
void X11EventRouter::noteAltTap(Entry& entry) {
    const bool altChange = entry.event.type == EventType::flagsChanged && entry.origin != Origin::userPassing &&
                              ModifierKeys::flagOf(entry.event.keyCode) == EventFlag::alt;
    const bool altDown = altChange && (entry.event.flags & EventFlag::alt) != 0;
    entry.loneAltRelease = altChange && !altDown && altAlone_;
    altAlone_ = altDown;
}

bool X11EventRouter::tapListens() const { return tap_ && tap_->valid && tap_->enabled; }

// Secure input keeps the user's keys away from the program altogether.
bool X11EventRouter::tapWatches(const Entry& entry) const {
    if (!tapListens() || entry.origin == Origin::userPassing) return false;
    if (entry.origin != Origin::posted && c_.secureInput.isEngaged()) return false;
    return (tap_->mask & (std::uint64_t{1} << static_cast<std::uint32_t>(entry.event.type))) != 0;
}

void X11EventRouter::deliver(const Entry& entry) {
    if (entry.origin == Origin::posted) {
        c_.postedKeys.deliver(entry.event);
    } else {
        c_.injector.passThrough(entry.keycode, entry.press);
    }
}

// The program acted on a lone tap of Alt (it is its hotkey): the release goes before the
// program's keys, as a key the program retypes, so that no menu opens on it.
void X11EventRouter::settleLoneAltRelease() {
    if (loneAltSettled_ || loneAltRelease_ == nullptr) return;
    loneAltSettled_ = true;
    if (loneAltRelease_->origin == Origin::posted) {
        deliver(*loneAltRelease_);
    } else {
        c_.injector.replay(loneAltRelease_->keycode, false);
    }
}

}  // namespace tessora
