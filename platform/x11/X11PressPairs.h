#pragma once

#include <set>

namespace tessora {

// Keeps each of the user's key presses and its release together on their way to the
// server. A press the tap held back is typed again whole, later, in its turn, so its
// release must not go first, where it would let go of a key the server does not hold (or
// of Caps Lock in the middle of a word the program types). A modifier press that changes
// nothing yet (Caps Lock pressed while locked unlocks on release) waits for its release,
// and goes with it, or not at all when the tap holds the release back.
class X11PressPairs {
public:
    enum class Release { deliver, deliverWithPress, swallow };

    void defer(unsigned int keycode) { deferred_.insert(keycode); }
    void heldBack(unsigned int keycode) { heldBack_.insert(keycode); }
    // The server gets a press of the key, the user's own or the program's.
    void pressed(unsigned int keycode) { heldBack_.erase(keycode); }
    // What to do with the release of a key the tap dropped or let through.
    Release release(unsigned int keycode, bool dropped);

private:
    std::set<unsigned int> deferred_;
    std::set<unsigned int> heldBack_;
};

}  // namespace tessora
