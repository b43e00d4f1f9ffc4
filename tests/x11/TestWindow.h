#pragma once

#include <X11/Xlib.h>

#include <string>

namespace tessora::test {

// An application window made by a client of its own, as another program would: mapped,
// with a WM_CLASS, optionally with a child window that takes the focus.
class TestWindow {
public:
    TestWindow(const std::string& display, const std::string& windowClass);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    Window window() const { return window_; }
    // A child without a class of its own, made on first use.
    Window child();
    void focus(Window target);
    void focus() { focus(window_); }
    // Holds the whole keyboard as a password prompt does, or lets it go.
    bool grabKeyboard();
    void ungrabKeyboard();

private:
    Display* display_;
    Window window_;
    Window child_ = None;
};

}  // namespace tessora::test
