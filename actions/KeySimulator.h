#pragma once

#include "platform/KeyboardEvent.h"
#include "platform/SyntheticStep.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tessora {

class Clock;
class EventPoster;
class MainQueue;

// Posts synthetic keystrokes. Every event it posts carries syntheticMarker in its source
// user data, by which the program's own tap recognises and passes it.
class KeySimulator {
public:
    KeySimulator(EventPoster& poster, Clock& clock, MainQueue& queue) : poster_(poster), clock_(clock), queue_(queue) {}

    // Plays the steps paced through the main queue (the poster's spacing down to up and
    // to the next step) and then runs completion on the main queue, exactly once, also when a step's
    // events could not be made. Returns at once; the main thread stays free meanwhile.
    void performSteps(std::vector<SyntheticStep> steps, std::function<void()> completion);
    // Posts what is left of the steps under way at once, without their pacing: keys that
    // cannot wait are coming after them. Their completions still run on the main queue.
    void finishNow();
    // The key-down and key-up of one step, marked; a character step has key code 0, no
    // flags and the character as its text.
    std::optional<std::pair<KeyboardEvent, KeyboardEvent>> makeEvents(const SyntheticStep& step);
    // Blocking: key-down, twice the spacing, key-up, with exactly these flags. False when
    // the events could not be created.
    bool postKeyPress(std::uint16_t keyCode, std::uint64_t flags);
    // Blocking: presses the steps' keys one by one; character steps are skipped.
    void postPresses(const std::vector<SyntheticStep>& steps);
    // Blocking: types each character, twice the spacing per key press; stops at the first
    // character whose events cannot be made.
    void simulateTyping(std::string_view text);

private:
    struct Performance;
    std::optional<std::pair<KeyboardEvent, KeyboardEvent>> createPair(std::uint16_t keyCode);
    void postStep(const std::shared_ptr<Performance>& performance);
    void postKeyUp(const std::shared_ptr<Performance>& performance);
    void finish(std::shared_ptr<Performance> performance);

    EventPoster& poster_;
    Clock& clock_;
    MainQueue& queue_;
    std::vector<std::shared_ptr<Performance>> underWay_;
};

}  // namespace tessora
