#pragma once

#include "platform/EventTapService.h"
#include "platform/KeyboardEvent.h"
#include "platform/sim/SimEventTap.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace tessora {

class VirtualTime;

// What happened to one event that reached the tap's side of the desktop.
struct SimDeliveredEvent {
    KeyboardEvent event{};
    bool sawTap = false;   // the tap's callback was called for it
    bool dropped = false;  // the callback dropped it: the application never saw it
};

// The desktop's one event queue, with the program's tap in front of the application.
// Events leave in the order they joined. The head waits for the tap's callback, which runs
// on a later turn of the main queue, when the tap watches it; otherwise it goes to the
// application at once, whatever the main thread is doing. Nothing behind the head
// overtakes it. The event in the callback reaches the application when the callback
// returns; meanwhile the queue waits for the callback, unless the callback turns its own
// tap off (or lets go of it): then the desktop stops waiting for it and the events behind
// go on, so keys the callback posts for the application arrive while it blocks.
class SimEventRouter : public EventTapService {
public:
    // Takes each event that was not dropped: the application's side.
    using Application = std::function<void(const KeyboardEvent& event)>;
    // Runs once the event has left the queue, dropped or not.
    using Settled = std::function<void(bool dropped)>;

    SimEventRouter(VirtualTime& time, Application application);
    ~SimEventRouter() override;
    SimEventRouter(const SimEventRouter&) = delete;
    SimEventRouter& operator=(const SimEventRouter&) = delete;

    // A new tap replaces the one before it, which then sees nothing. None without a callback.
    std::unique_ptr<EventTap> createTap(std::uint64_t eventMask, Callback callback) override;
    // While set, createTap answers none, as without permission to watch input.
    void setTapCreationFails(bool fails) { tapCreationFails_ = fails; }

    void enqueue(KeyboardEvent event, Settled settled = {});
    // The tap changed what it sees.
    void tapChanged();

    const std::vector<SimDeliveredEvent>& delivered() const { return delivered_; }
    void forgetDelivered() { delivered_.clear(); }

private:
    struct Queued {
        KeyboardEvent event;
        Settled settled;
        std::uint64_t number = 0;
    };
    enum class Head { free, awaitingTap };

    bool tapWatches(const KeyboardEvent& event) const;
    bool tapListening() const;
    void advance();
    void tapTurn(std::uint64_t number);
    void settle(Queued& entry, bool sawTap, bool dropped);
    void detachTap();

    VirtualTime& time_;
    Application application_;
    std::shared_ptr<SimEventTap::State> tap_;
    bool tapCreationFails_ = false;
    std::deque<Queued> queue_;
    Head head_ = Head::free;
    bool inCallback_ = false;
    std::uint64_t nextNumber_ = 1;
    std::vector<SimDeliveredEvent> delivered_;
};

}  // namespace tessora
