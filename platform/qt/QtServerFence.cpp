/*
 * Keeps two counters, sent_ and returned_, that tell whether Qt has caught up. pass() raises the
 * first and writes a property; nativeEventFilter(), which Qt calls while processPending() runs,
 * brings the second level with it. pass() polls until they meet or the time is up. When Qt is not
 * on X the constructor leaves connection_ null, and pass() and the destructor take that as their
 * sign that there is no window or filter.
 */
#include "platform/qt/QtServerFence.h"

#include "platform/qt/QtWindowSystemEvents.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <xcb/xcb.h>

#include <cstdlib>

namespace tessora {

namespace {

constexpr char propertyName[] = "TESSORA_FENCE";

std::uint32_t internAtom(xcb_connection_t* connection) {
    // This waits for the server's answer. The length leaves out the string's closing zero: 14
    // bytes in the array, 13 sent.
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof propertyName - 1, propertyName), nullptr);
    const std::uint32_t atom = reply != nullptr ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
    // xcb allocates replies with malloc and leaves them to the caller; free() accepts the null of
    // a failed request.
    std::free(reply);
    return atom;
}

}  // namespace

QtServerFence::QtServerFence() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return;
    connection_ = x11->connection();
    property_ = internAtom(connection_);
    window_ = xcb_generate_id(connection_);
    // Without this mask the server would send no notice for the window, and each pass() would wait
    // for its full time limit.
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(connection_);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QtServerFence::~QtServerFence() {
    if (connection_ == nullptr) return;
    QCoreApplication::instance()->removeNativeEventFilter(this);
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
}

void QtServerFence::pass() {
    // Off the main thread processPending() returns at once, so pass() does nothing there, and the
    // counters stay with one thread.
    if (connection_ == nullptr || QThread::currentThread() != qGuiApp->thread()) {
        QtWindowSystemEvents::processPending();
        return;
    }
    const std::uint32_t mark = static_cast<std::uint32_t>(++sent_);
    // The value is not read back: the filter goes by window and property alone, so cutting the
    // counter to 32 bits does not matter.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, property_, XCB_ATOM_CARDINAL, 32, 1, &mark);
    xcb_flush(connection_);
    QElapsedTimer elapsed;
    elapsed.start();
    QtWindowSystemEvents::processPending();
    // timeLimit is in seconds and elapsed() in milliseconds, so 1.0 allows 1000 ms.
    while (returned_ < sent_ && elapsed.elapsed() < timeLimit * 1000) {
        QThread::usleep(100);
        QtWindowSystemEvents::processPending();
    }
}

// Qt goes on to handle the notice as well: it takes the server's time from it, which it
// needs to take the clipboard from an owner that took it a moment ago.
bool QtServerFence::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client; masking it off leaves the event's
    // type.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notice = static_cast<const xcb_property_notify_event_t*>(message);
    if (notice->window == window_ && notice->atom == property_) returned_ = sent_;
    return false;
}

}  // namespace tessora
