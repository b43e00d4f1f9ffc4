#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace tessora::test {

// An application window made by a client of its own, as another program would: mapped,
// with a WM_CLASS, optionally with a child window that takes the focus. It keeps the text
// typed into it, as a plain text field would (BackSpace erases, Control chords show as
// "^c"), and a log of its key events ("+Alt_L", "-Alt_L").
class TestWindow {
public:
    TestWindow(const std::string& display, const std::string& windowClass);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    Window window() const { return window_; }
    int fileDescriptor() const { return ConnectionNumber(display_); }
    // A child without a class of its own, made on first use.
    Window child();
    void focus(Window target);
    void focus() { focus(window_); }
    // Holds the whole keyboard as a password prompt does, or lets it go.
    bool grabKeyboard();
    // Opens a popup menu as toolkits do: an override-redirect window on top, which then
    // takes the keyboard. False when the grab failed.
    bool openPopupMenu();
    void ungrabKeyboard();

    // Reads the key events that have arrived.
    void pump();
    const std::string& text() const { return text_; }
    const std::vector<std::string>& keyLog() const { return keyLog_; }
    // The key events as they arrived, with the server's stamps.
    const std::vector<XKeyEvent>& keyEvents() const { return keyEvents_; }

private:
    void keyPressed(XKeyEvent& event);

    Display* display_;
    Window window_;
    Window child_ = None;
    std::string text_;
    std::vector<std::string> keyLog_;
    std::vector<XKeyEvent> keyEvents_;
};

}  // namespace tessora::test
