#pragma once

#include <X11/Xlib.h>

#include <bitset>
#include <vector>

namespace tessora {

// The guardian's hands while the program does not answer: it types for the program the
// keys the held keyboards hand over, until the program is back.
//
// The program's grabs are synchronous: a keyboard hands over one key at a time, and the
// keys after it wait, frozen, at the server. The key in hand is the one where the held
// keyboards' state differs from the XTest keyboard's, which the program types through:
// that key goes first. When the program's connection is closed the server plays the
// frozen keys again, but as the floating keyboard's own, which no application reads; a
// passive grab and a watch of those keyboards bring them here instead, and every key typed
// on them after, in order, until the program has the keyboards again.
class X11KeyRelay {
public:
    // Over a connection of the guardian's own, which must outlive the object.
    explicit X11KeyRelay(Display* display);

    // Before the program's connection is closed; once.
    void takeOver();
    // Types the keys that have come since.
    void relayPending();
    // The program is gone or starting again: the keyboards go their own way, and what
    // came before goes first.
    void handBack();

private:
    using KeyStates = std::bitset<256>;

    void findKeyboards();
    void typeKeyInHand();
    KeyStates keysDownOn(int deviceId) const;
    void watch(bool keys);
    void fake(unsigned int keycode, bool press);

    Display* display_;
    int xiOpcode_ = 0;
    std::vector<int> keyboards_;  // the held keyboards
    int typingKeyboard_ = 0;      // the XTest keyboard the program types through
};

}  // namespace tessora
