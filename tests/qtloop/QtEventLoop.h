#pragma once

#include <functional>

// Waiting in tests for what Qt delivers through its event loop.
namespace tessora::test::QtEventLoop {

// Runs Qt's event loop until the condition holds; false after the time is up.
bool runUntil(const std::function<bool()>& condition, double seconds = 5);
// Runs Qt's event loop for a while.
void runFor(double seconds);

}  // namespace tessora::test::QtEventLoop
