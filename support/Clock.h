#pragma once

namespace tessora {

// Monotonic time in seconds. The blocking pauses the program makes (a key press held for
// 10 ms, waiting for the clipboard) go through sleep, so virtual time can stand in.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    virtual void sleep(double seconds) = 0;
};

}  // namespace tessora
