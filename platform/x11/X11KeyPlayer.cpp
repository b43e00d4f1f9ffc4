#include "platform/x11/X11KeyPlayer.h"

#include "support/Logger.h"

#include <algorithm>

namespace tessora {

struct X11KeyPlayer::Performance {
    std::vector<SyntheticStep> steps;
    std::function<void()> done;
    std::size_t next = 0;                      // the step to post next
    std::optional<KeyboardEvent> pendingUp{};  // the key-up of the step posted last
    ScheduledTask wait{};
};

X11KeyPlayer::X11KeyPlayer(EventPoster& poster, MainQueue& queue) : poster_(poster), queue_(queue) {}

X11KeyPlayer::~X11KeyPlayer() = default;

void X11KeyPlayer::play(std::vector<SyntheticStep> steps, std::function<void()> done) {
    const auto characters = std::count_if(steps.begin(), steps.end(), [](const SyntheticStep& step) {
        return step.kind == SyntheticStep::Kind::character;
    });
    if (characters > 0) logger().notice("x11: typing {} characters", characters);
    underWay_.push_back(std::make_unique<Performance>(Performance{std::move(steps), std::move(done)}));
    postStep(*underWay_.back());
}

// The waits are the performance's own: a finished one calls off what it had scheduled.
void X11KeyPlayer::postStep(Performance& performance) {
    if (performance.next >= performance.steps.size()) {
        finish(performance);
        return;
    }
    auto events = makeEvents(performance.steps[performance.next++]);
    if (!events) {
        finish(performance);
        return;
    }
    poster_.post(events->first);
    performance.pendingUp = std::move(events->second);
    Performance* const playing = &performance;
    performance.wait = queue_.runAfter(poster_.keystrokeSpacing(), [this, playing] {
        postKeyUp(*playing);
        playing->wait = queue_.runAfter(poster_.keystrokeSpacing(), [this, playing] { postStep(*playing); });
    });
}

void X11KeyPlayer::postKeyUp(Performance& performance) {
    poster_.post(*performance.pendingUp);
    performance.pendingUp.reset();
}

void X11KeyPlayer::finishNow() {
    while (!underWay_.empty()) {
        Performance& performance = *underWay_.front();
        if (performance.pendingUp) postKeyUp(performance);
        while (performance.next < performance.steps.size()) {
            auto events = makeEvents(performance.steps[performance.next++]);
            if (!events) break;
            poster_.post(events->first);
            poster_.post(events->second);
        }
        finish(performance);
    }
}

void X11KeyPlayer::finish(Performance& performance) {
    queue_.post(std::move(performance.done));
    std::erase_if(underWay_, [&](const auto& playing) { return playing.get() == &performance; });
}

std::optional<std::pair<KeyboardEvent, KeyboardEvent>> X11KeyPlayer::makeEvents(const SyntheticStep& step) {
    const bool isCharacter = step.kind == SyntheticStep::Kind::character;
    const std::uint16_t keyCode = isCharacter ? 0 : step.keyCode;
    auto down = poster_.createKeyEvent(keyCode, true);
    auto up = poster_.createKeyEvent(keyCode, false);
    if (!down || !up) {
        logger().error("x11: the events of a key cannot be made");
        return std::nullopt;
    }
    // Held modifiers must not alter a typed character, so it goes with no flags at all.
    for (KeyboardEvent* event : {&*down, &*up}) {
        event->marker = syntheticMarker;
        event->flags = isCharacter ? 0 : step.flags;
        if (isCharacter) event->text = step.text;
    }
    return std::pair{std::move(*down), std::move(*up)};
}

}  // namespace tessora
