#pragma once

#include <X11/Xlib.h>

#include <string>

namespace tessora::test {

// A client that holds the person's keyboard ("Xvfb keyboard") grabbed, as tessora would,
// for as long as it lives.
class KeyboardHolder {
public:
    explicit KeyboardHolder(const std::string& display);
    ~KeyboardHolder();
    KeyboardHolder(const KeyboardHolder&) = delete;
    KeyboardHolder& operator=(const KeyboardHolder&) = delete;

    bool grabbed() const { return grabbed_; }

private:
    Display* display_;
    int device_ = 0;
    bool grabbed_ = false;
};

}  // namespace tessora::test
