#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XInput.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace tessora::test {

// The person at the keyboard: presses keys of the server's own keyboard device ("Xvfb
// keyboard"), which is what a backend grabs, by the project's key codes.
class TestTypist {
public:
    explicit TestTypist(const std::string& display);
    ~TestTypist();
    TestTypist(const TestTypist&) = delete;
    TestTypist& operator=(const TestTypist&) = delete;

    void press(std::uint16_t keyCode);
    void release(std::uint16_t keyCode);
    void tap(std::uint16_t keyCode);
    // Each letter by the key that types it on a US keyboard, space as space, at a quick
    // typist's pace: faster, keys are a machine's, which the program leaves as they come.
    void typeUsKeys(const std::string& letters);
    // Whether a client holds the keyboard grabbed, as the server shows it to others: it
    // floats, detached from the master keyboard.
    bool keyboardIsHeld() const;

private:
    static constexpr std::chrono::milliseconds personsPace{30};

    void send(std::uint16_t keyCode, bool press);

    Display* display_;
    XDevice* keyboard_ = nullptr;
};

}  // namespace tessora::test
