/*
 * Gives seconds as doubles from the steady clock, so only differences between readings mean
 * anything; sleep returns at once for zero or less.
 */
#include "support/SystemClock.h"

#include <chrono>
#include <thread>

namespace tessora {

double SystemClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SystemClock::sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace tessora
