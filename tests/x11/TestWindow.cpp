#include "tests/x11/TestWindow.h"

#include <X11/Xutil.h>

#include <vector>

namespace tessora::test {

TestWindow::TestWindow(const std::string& display, const std::string& windowClass)
    : display_(XOpenDisplay(display.c_str())) {
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
    std::vector<char> name(windowClass.begin(), windowClass.end());
    name.push_back('\0');
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display_, window_, &hint);
    XMapWindow(display_, window_);
    XSync(display_, False);
}

TestWindow::~TestWindow() { XCloseDisplay(display_); }

Window TestWindow::child() {
    if (child_ == None) {
        child_ = XCreateSimpleWindow(display_, window_, 10, 10, 50, 50, 0, 0, 0);
        XMapWindow(display_, child_);
        XSync(display_, False);
    }
    return child_;
}

void TestWindow::focus(Window target) {
    XSetInputFocus(display_, target, RevertToParent, CurrentTime);
    XSync(display_, False);
}

bool TestWindow::grabKeyboard() {
    const int status = XGrabKeyboard(display_, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
    XSync(display_, False);
    return status == GrabSuccess;
}

void TestWindow::ungrabKeyboard() {
    XUngrabKeyboard(display_, CurrentTime);
    XSync(display_, False);
}

}  // namespace tessora::test
