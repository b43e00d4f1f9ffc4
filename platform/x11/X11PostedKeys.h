#pragma once

#include "platform/KeyboardEvent.h"
#include "platform/Workspace.h"
#include "platform/x11/X11KeyInjector.h"

namespace tessora {

// Types an event the program posted, once the tap has let it through. A key-down is a
// whole key press: a replayed key of the user's has had its key-up already, and the
// program's own keys are pressed and released together. Its text, when it has one and no
// shortcut modifier, is typed as a character whatever the layout; anything else is its key
// with its modifiers, shortcuts translated for the front application.
class X11PostedKeys {
public:
    X11PostedKeys(X11KeyInjector& injector, const Workspace& workspace) : injector_(injector), workspace_(workspace) {}

    void deliver(const KeyboardEvent& event);

private:
    void pressKey(const KeyboardEvent& event);
    void changeModifier(const KeyboardEvent& event);

    X11KeyInjector& injector_;
    const Workspace& workspace_;
};

}  // namespace tessora
