/*
 * Posts marked key events in two ways. performSteps plays a list through the main queue, each
 * callback posting one event and scheduling the next, while postKeyPress, postPresses and
 * simulateTyping sleep on the calling thread. Queued lists stay in underWay_ until finish removes
 * them, which lets finishNow post their remaining keys at once. Both ways take twice the poster's
 * spacing from one key-down to the next.
 */
#include "actions/KeySimulator.h"

#include "platform/EventPoster.h"
#include "support/Clock.h"
#include "support/GraphemeCursor.h"
#include "support/Logger.h"
#include "support/MainQueue.h"
#include "support/Unicode.h"

#include <memory>

namespace tessora {

// Shared by underWay_ and the queued callbacks, so it outlives its removal from the list. The
// finished flag and an empty pendingUp tell a late callback that finishNow has already done its
// work.
struct KeySimulator::Performance {
    std::vector<SyntheticStep> steps;
    std::function<void()> completion;
    std::size_t next = 0;                    // the step to post next
    std::optional<KeyboardEvent> pendingUp{};  // the key-up of the step posted last
    bool finished = false;
};

// Registered before the first step is posted, because an empty list goes straight to finish, which
// must find it there to remove it. The log gets the count of characters, not the text.
void KeySimulator::performSteps(std::vector<SyntheticStep> steps, std::function<void()> completion) {
    std::string typed;
    for (const SyntheticStep& step : steps) {
        if (step.kind == SyntheticStep::Kind::character) typed += step.text;
    }
    if (!typed.empty()) logger().notice("simulateTyping: {} characters", Unicode::graphemeCount(typed));
    auto performance = std::make_shared<Performance>(Performance{std::move(steps), std::move(completion)});
    underWay_.push_back(performance);
    postStep(performance);
}

// With spacing s, a step's key-down goes out at 0, its key-up at s and the next key-down at 2s.
// The index moves on before the events are posted, so finishNow resumes at the right step.
void KeySimulator::postStep(const std::shared_ptr<Performance>& performance) {
    if (performance->finished) return;
    if (performance->next >= performance->steps.size()) {
        finish(performance);
        return;
    }
    auto events = makeEvents(performance->steps[performance->next++]);
    if (!events) {
        finish(performance);
        return;
    }
    poster_.post(events->first);
    performance->pendingUp = std::move(events->second);
    queue_.postAfter(poster_.keystrokeSpacing(), [this, performance] {
        // An empty pendingUp means finishNow released the key already, so neither a second key-up
        // nor another step may follow.
        if (!performance->pendingUp) return;
        postKeyUp(performance);
        queue_.postAfter(poster_.keystrokeSpacing(), [this, performance] { postStep(performance); });
    });
}

void KeySimulator::postKeyUp(const std::shared_ptr<Performance>& performance) {
    poster_.post(*performance->pendingUp);
    performance->pendingUp.reset();
}

// Loops over a copy, because finish erases from underWay_. A key still held down is released
// before the remaining steps are posted.
void KeySimulator::finishNow() {
    const auto underWay = underWay_;
    for (const auto& performance : underWay) {
        if (performance->pendingUp) postKeyUp(performance);
        while (performance->next < performance->steps.size()) {
            auto events = makeEvents(performance->steps[performance->next++]);
            if (!events) break;
            poster_.post(events->first);
            poster_.post(events->second);
        }
        finish(performance);
    }
}

// Taken by value so that the erase cannot drop the last reference while it is in use. The
// completion is queued, not called, so it does not run inside performSteps or finishNow.
void KeySimulator::finish(std::shared_ptr<Performance> performance) {
    performance->finished = true;
    std::erase(underWay_, performance);
    queue_.post(std::move(performance->completion));
}

// Makes both events before either is posted, so a key does not go down without a key-up to follow.
std::optional<std::pair<KeyboardEvent, KeyboardEvent>> KeySimulator::createPair(std::uint16_t keyCode) {
    auto down = poster_.createKeyEvent(keyCode, true);
    auto up = poster_.createKeyEvent(keyCode, false);
    if (!down || !up) return std::nullopt;
    down->sourceUserData = syntheticMarker;
    up->sourceUserData = syntheticMarker;
    return std::pair{std::move(*down), std::move(*up)};
}

std::optional<std::pair<KeyboardEvent, KeyboardEvent>> KeySimulator::makeEvents(const SyntheticStep& step) {
    const bool isCharacter = step.kind == SyntheticStep::Kind::character;
    auto events = createPair(isCharacter ? 0 : step.keyCode);
    if (!events) {
        logger().error("KeySimulator: failed to create key events");
        return std::nullopt;
    }
    // Held modifiers must not alter a typed character, so it goes with no flags at all.
    for (KeyboardEvent* event : {&events->first, &events->second}) {
        event->flags = isCharacter ? 0 : step.flags;
        if (isCharacter) event->text = step.text;
    }
    return events;
}

bool KeySimulator::postKeyPress(std::uint16_t keyCode, std::uint64_t flags) {
    auto events = createPair(keyCode);
    if (!events) {
        logger().error("KeySimulator.postKeyPress: failed to create the key events for keyCode={}", keyCode);
        return false;
    }
    events->first.flags = flags;
    events->second.flags = flags;
    poster_.post(events->first);
    clock_.sleep(2 * poster_.keystrokeSpacing());
    poster_.post(events->second);
    return true;
}

void KeySimulator::postPresses(const std::vector<SyntheticStep>& steps) {
    for (const auto& step : steps) {
        if (step.kind == SyntheticStep::Kind::press) postKeyPress(step.keyCode, step.flags);
    }
}

// Goes by grapheme, so a letter and its combining marks are sent as the text of one key press.
void KeySimulator::simulateTyping(std::string_view text) {
    if (text.empty()) return;
    logger().notice("simulateTyping: {} characters", Unicode::graphemeCount(text));
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        const auto events = makeEvents(SyntheticStep::character(std::string(*character)));
        if (!events) return;
        poster_.post(events->first);
        clock_.sleep(2 * poster_.keystrokeSpacing());
        poster_.post(events->second);
    }
}

}  // namespace tessora
