#pragma once

#include "platform/DesktopPorts.h"
#include "platform/fcitx5/Fcitx5EventPoster.h"
#include "platform/fcitx5/Fcitx5EventRouter.h"
#include "platform/fcitx5/Fcitx5SurroundingText.h"
#include "platform/fcitx5/Fcitx5FocusedField.h"
#include "platform/fcitx5/Fcitx5InputSources.h"
#include "platform/fcitx5/Fcitx5SilentAlertSound.h"
#include "platform/fcitx5/Fcitx5SystemSettings.h"
#include "platform/fcitx5/Fcitx5TextEditor.h"
#include "platform/fcitx5/Fcitx5WaylandConnections.h"
#include "platform/fcitx5/Fcitx5Workspace.h"

namespace tessora {

class Clock;
class MainQueue;

// An input method framework instance as the core's ports: the group's keyboard input
// methods as input sources, a key watcher before the input method as the tap, edits of the
// field typed in last by its surrounding text and commits, that field's program in front
// and its password flag as secure input.
class Fcitx5Desktop {
public:
    // Everything must outlive the desktop.
    Fcitx5Desktop(fcitx::Instance& instance, MainQueue& queue, Clock& clock);
    Fcitx5Desktop(const Fcitx5Desktop&) = delete;
    Fcitx5Desktop& operator=(const Fcitx5Desktop&) = delete;

    Fcitx5InputSources& inputSources() { return sources_; }
    Fcitx5SystemSettings& settings() { return settings_; }
    Fcitx5Workspace& workspace() { return workspace_; }
    Fcitx5FocusedField& focusedField() { return field_; }
    Fcitx5TextEditor& editor() { return editor_; }
    Fcitx5EventRouter& tapService() { return router_; }
    Fcitx5EventPoster& poster() { return poster_; }
    Fcitx5WaylandConnections& waylandConnections() { return connections_; }
    // All of the above, with the queue and clock the desktop was given, as the core takes them.
    DesktopPorts ports();

private:
    MainQueue& queue_;
    Clock& clock_;
    Fcitx5WaylandConnections connections_;
    Fcitx5InputSources sources_;
    Fcitx5SystemSettings settings_;
    Fcitx5Workspace workspace_;
    Fcitx5SurroundingText reports_;
    Fcitx5FocusedField field_;
    Fcitx5TextEditor editor_;
    Fcitx5EventRouter router_;
    Fcitx5EventPoster poster_;
    Fcitx5SilentAlertSound alertSound_;
};

}  // namespace tessora
