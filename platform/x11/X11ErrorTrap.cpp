/*
 * Routes X errors to the innermost trap, or to the log when there is none. Errors arrive later
 * than the requests that caused them, so a trap syncs with the server at both ends of its life.
 */
#include "platform/x11/X11ErrorTrap.h"

#include "support/Logger.h"

namespace tessora {

namespace {

// Xlib calls the handler without context; requests are made on one thread.
X11ErrorTrap* innermost = nullptr;

}  // namespace

X11ErrorTrap::X11ErrorTrap(Display* display) : display_(display), outer_(innermost) {
    // Errors of earlier requests arrive here, while the outer trap still collects.
    XSync(display_, False);
    innermost = this;
}

X11ErrorTrap::~X11ErrorTrap() {
    XSync(display_, False);
    innermost = outer_;
}

bool X11ErrorTrap::succeeded() {
    XSync(display_, False);
    return errorCode_ == 0;
}

void X11ErrorTrap::installDefaultHandler() { XSetErrorHandler(&X11ErrorTrap::handle); }

int X11ErrorTrap::handle(Display*, XErrorEvent* error) {
    if (innermost != nullptr) {
        // Later errors are often consequences, so the first code is kept.
        if (innermost->errorCode_ == 0) innermost->errorCode_ = error->error_code;
        return 0;
    }
    logger().error("x11: error {} on request {}.{}", static_cast<int>(error->error_code),
                   static_cast<int>(error->request_code), static_cast<int>(error->minor_code));
    return 0;
}

}  // namespace tessora
