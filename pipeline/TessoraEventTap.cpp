/*
 * Keeps at most one system tap, created on the first start, and passes its events to the handler.
 */
#include "pipeline/TessoraEventTap.h"

#include "support/Logger.h"

#include <cstdint>

namespace tessora {

namespace {

constexpr std::uint32_t maskableTypes = 64;

std::uint64_t eventMask(const std::vector<EventType>& types) {
    std::uint64_t mask = 0;
    for (const EventType type : types) {
        const auto bit = static_cast<std::uint32_t>(type);
        // A type's value is its bit position: 10 would set 0x400. Values from 64 up are skipped,
        // as shifting a 64-bit number that far is undefined.
        if (bit < maskableTypes) mask |= std::uint64_t{1} << bit;
    }
    return mask;
}

}  // namespace

TessoraEventTap::~TessoraEventTap() { teardown(); }

void TessoraEventTap::start(const std::vector<EventType>& types) {
    if (port_) {
        // An existing tap keeps the mask it was created with; other types take effect only after
        // teardown.
        port_->setEnabled(true);
        return;
    }
    port_ = service_.createTap(eventMask(types), [this](KeyboardEvent& event) {
        return handler_ ? handler_(event) : TapVerdict::pass;
    });
    if (!port_) {
        logger().error("event tap: could not watch the keyboard (held by another program?)");
        return;
    }
    port_->setEnabled(true);
}

void TessoraEventTap::stop() {
    if (port_) port_->setEnabled(false);
}

void TessoraEventTap::teardown() {
    if (!port_) return;
    port_->setEnabled(false);
    port_->invalidate();
    port_.reset();
}

}  // namespace tessora
