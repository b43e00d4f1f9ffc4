#pragma once

#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Display.h"
#include "platform/x11/X11EventPoster.h"
#include "platform/x11/X11EventRouter.h"
#include "platform/x11/X11FocusTracker.h"
#include "platform/x11/X11InputSources.h"
#include "platform/x11/X11KeyInjector.h"
#include "platform/x11/X11KeyboardGrabs.h"
#include "platform/x11/X11PostedKeys.h"
#include "platform/x11/X11SecureInput.h"
#include "platform/x11/X11SystemSettings.h"
#include "platform/x11/X11TextEditor.h"
#include "platform/x11/X11KeyboardAccess.h"
#include "platform/x11/X11Windows.h"
#include "platform/x11/X11Workspace.h"

namespace tessora {

class MainQueue;

// An X session as the core's ports: the keymap's groups as input sources, the keyboards
// grabbed for the tap, keys typed back by XTest, the focused window's application in
// front, other clients' keyboard grabs as secure input, edits of the focused field typed
// through the clipboard it is given. What a session runs besides (the loop that hands out
// the display's events, the clipboard, the bell) is the program's.
class X11Desktop {
public:
    // The display, the clipboard and the queue must outlive the desktop.
    X11Desktop(X11Display& display, Clipboard& clipboard, MainQueue& queue);
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    X11InputSources& inputSources() { return sources_; }
    X11SystemSettings& settings() { return settings_; }
    X11Workspace& workspace() { return workspace_; }
    X11Accessibility& accessibility() { return accessibility_; }
    X11SecureInput& secureInput() { return secureInput_; }
    X11KeyboardGrabs& grabs() { return grabs_; }
    X11KeyboardAccess& access() { return access_; }
    X11EventRouter& tapService() { return router_; }
    X11EventPoster& poster() { return poster_; }
    X11TextEditor& editor() { return editor_; }

private:
    X11InputSources sources_;
    X11SystemSettings settings_;
    X11Windows windows_;
    X11Workspace workspace_;
    X11Accessibility accessibility_;
    X11SecureInput secureInput_;
    X11KeyboardGrabs grabs_;
    X11KeyboardAccess access_;
    X11KeyInjector injector_;
    X11PostedKeys postedKeys_;
    X11EventRouter router_;
    X11EventPoster poster_;
    X11TextEditor editor_;
    X11FocusTracker focus_;
};

}  // namespace tessora
