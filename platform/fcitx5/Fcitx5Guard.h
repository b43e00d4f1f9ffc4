#pragma once

#include "support/Logger.h"

#include <exception>
#include <string_view>
#include <utility>

namespace tessora {

// Runs work the framework called for. Nothing thrown may reach the framework: it would
// take everyone's input method down, so a failure is logged and the work given up.
template <typename Work>
void runGuarded(std::string_view what, Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        logger().error("fcitx5: {} failed: {}", what, error.what());
    } catch (...) {
        logger().error("fcitx5: {} failed", what);
    }
}

}  // namespace tessora
