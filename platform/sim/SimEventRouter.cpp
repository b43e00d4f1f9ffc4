#include "platform/sim/SimEventRouter.h"

#include "support/VirtualTime.h"

namespace tessora {

namespace {

constexpr std::uint32_t maskBits = 64;

}  // namespace

SimEventRouter::SimEventRouter(VirtualTime& time, Application application)
    : time_(time), application_(std::move(application)) {}

SimEventRouter::~SimEventRouter() { detachTap(); }

std::unique_ptr<EventTap> SimEventRouter::createTap(std::uint64_t eventMask, Callback callback) {
    if (tapCreationFails_ || !callback) {
        return nullptr;
    }
    detachTap();
    tap_ = std::make_shared<SimEventTap::State>();
    tap_->mask = eventMask;
    tap_->callback = std::move(callback);
    tap_->router = this;
    // A head that waited for the old tap moves on now if the new one does not watch it; otherwise
    // the turn already posted for it goes to the new tap.
    advance();
    return std::make_unique<SimEventTap>(tap_);
}

void SimEventRouter::enqueue(KeyboardEvent event, Settled settled) {
    queue_.push_back(Queued{std::move(event), std::move(settled), nextNumber_++});
    advance();
}

void SimEventRouter::tapChanged() { advance(); }

bool SimEventRouter::tapListening() const { return tap_ && tap_->valid && tap_->enabled; }

bool SimEventRouter::tapWatches(const KeyboardEvent& event) const {
    const auto type = static_cast<std::uint32_t>(event.type);
    // Type 10 is watched when bit 10 of the mask is set. Types from 64 up have no bit, and
    // shifting that far would be undefined.
    return tapListening() && type < maskBits && (tap_->mask & (std::uint64_t{1} << type)) != 0;
}

void SimEventRouter::advance() {
    // The event in the callback has already left the queue, so without this check one that the
    // callback posts could reach the application before it.
    if (inCallback_ && tapListening()) return;
    while (!queue_.empty()) {
        if (tapWatches(queue_.front().event)) {
            if (head_ == Head::free) {
                // Marks that a turn is posted, so further calls while this head waits do not post
                // a second one.
                head_ = Head::awaitingTap;
                time_.post([this, number = queue_.front().number] { tapTurn(number); });
            }
            return;
        }
        // Also a head that was waiting for a tap which has since stopped watching.
        head_ = Head::free;
        Queued entry = std::move(queue_.front());
        queue_.pop_front();
        settle(entry, false, false);
    }
}

// A turn queued for a head that has since gone on without the tap finds another head,
// or none, and leaves it alone.
void SimEventRouter::tapTurn(std::uint64_t number) {
    // If event 5 went on because the tap was turned off, and 6 now waits for it, the turn posted
    // for 5 finds number 6 and does nothing.
    if (head_ != Head::awaitingTap || queue_.empty() || queue_.front().number != number) {
        return;
    }
    // Taken out before the callback runs, so an advance() set off from inside it starts with the
    // events behind.
    Queued entry = std::move(queue_.front());
    queue_.pop_front();
    head_ = Head::free;
    const auto tap = tap_;  // the callback may destroy its handle or create another tap
    inCallback_ = true;
    const bool dropped = tap->callback(entry.event) == TapVerdict::drop;
    inCallback_ = false;
    settle(entry, true, dropped);
    advance();
}

// The record comes first, then the application, and the sender's settled callback last, so by then
// the application has had the event.
void SimEventRouter::settle(Queued& entry, bool sawTap, bool dropped) {
    delivered_.push_back(SimDeliveredEvent{entry.event, sawTap, dropped});
    if (!dropped) {
        application_(entry.event);
    }
    if (entry.settled) {
        entry.settled(dropped);
    }
}

// Clearing the router pointer matters because the program's handle may outlive the router and
// would otherwise still report its changes to it.
void SimEventRouter::detachTap() {
    if (tap_) {
        tap_->router = nullptr;
        tap_->valid = false;
        tap_->enabled = false;
    }
}

}  // namespace tessora
