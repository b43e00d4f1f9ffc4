#pragma once

#include "platform/EventPoster.h"
#include "platform/SyntheticStep.h"
#include "support/MainQueue.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tessora {

// Plays the keys of an edit at the poster's pace: each step's key-down, the spacing, its
// key-up, the spacing again, each wait a turn of the main queue, so that the main thread
// stays free meanwhile. Every event carries syntheticMarker, by which the program's own
// tap passes it in line with the user's keys it holds.
class X11KeyPlayer {
public:
    // The poster and the queue must outlive the player.
    X11KeyPlayer(EventPoster& poster, MainQueue& queue);
    ~X11KeyPlayer();
    X11KeyPlayer(const X11KeyPlayer&) = delete;
    X11KeyPlayer& operator=(const X11KeyPlayer&) = delete;

    // Returns at once; done runs on the main queue exactly once, after the last step or at
    // the first whose events cannot be made.
    void play(std::vector<SyntheticStep> steps, std::function<void()> done);
    // Posts what is left of every play under way at once, without the pace: keys that cannot
    // wait come after them. Their completions still run on the main queue.
    void finishNow();
    // The key-down and key-up of one step, marked; a character step has key code 0, no flags
    // and the character as its text.
    std::optional<std::pair<KeyboardEvent, KeyboardEvent>> makeEvents(const SyntheticStep& step);

private:
    struct Performance;

    void postStep(Performance& performance);
    void postKeyUp(Performance& performance);
    void finish(Performance& performance);

    EventPoster& poster_;
    MainQueue& queue_;
    std::vector<std::unique_ptr<Performance>> underWay_;
};

}  // namespace tessora
