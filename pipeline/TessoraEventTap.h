#pragma once

#include "platform/EventTapService.h"

#include <functional>
#include <memory>
#include <vector>

namespace tessora {

// Owns the system-wide tap through which the program sees every key-down, modifier change
// and mouse-down before the front application, and may drop it. Hands each event to one
// handler.
class TessoraEventTap {
public:
    // Answers drop to keep the event from the application.
    using Handler = std::function<TapVerdict(KeyboardEvent& event)>;

    TessoraEventTap(EventTapService& service, Handler handler) : service_(service), handler_(std::move(handler)) {}
    ~TessoraEventTap();
    TessoraEventTap(const TessoraEventTap&) = delete;
    TessoraEventTap& operator=(const TessoraEventTap&) = delete;

    // Enables the tap, creating it first when there is none.
    void start(const std::vector<EventType>& types);
    // Turns the tap off; the next start turns the same tap on again.
    void stop();
    // Destroys the tap so that the next start creates a new one.
    void teardown();

    bool hasPort() const { return port_ != nullptr; }
    bool isPortEnabled() const { return port_ && port_->isEnabled(); }

private:
    EventTapService& service_;
    Handler handler_;
    std::unique_ptr<EventTap> port_;
};

}  // namespace tessora
