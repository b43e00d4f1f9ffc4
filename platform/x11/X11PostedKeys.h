#pragma once

#include "platform/KeyboardEvent.h"
#include "platform/x11/X11KeyInjector.h"

namespace tessora {

// Types an event the program posted, once the tap has let it through. A key-down is a
// whole key press: a replayed key of the user's has had its key-up already, and the
// program's own keys are pressed and released together. Its text, when it has one and no
// shortcut modifier, is typed as a character whatever the layout; anything else is its key
// with exactly its modifiers: a user's Super chord replayed after a hold stays one.
class X11PostedKeys {
public:
    explicit X11PostedKeys(X11KeyInjector& injector) : injector_(injector) {}

    void deliver(const KeyboardEvent& event);

private:
    void pressKey(const KeyboardEvent& event);
    void changeModifier(const KeyboardEvent& event);

    X11KeyInjector& injector_;
};

}  // namespace tessora
