#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace tessora::test {

// Looks again and again until the condition holds or the time is up: whether it held.
inline bool waitFor(const std::function<bool()>& condition, double seconds = 5,
                    std::chrono::milliseconds poll = std::chrono::milliseconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(poll);
    }
    return true;
}

}  // namespace tessora::test
