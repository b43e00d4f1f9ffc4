#pragma once

namespace tessora {

class AlertSound;
class Clock;
class EventPoster;
class EventTapService;
class InputSourceService;
class MainQueue;
class SecureInputService;
class SystemSettings;
class TextEditor;
class Workspace;

// Every port of one desktop, as the desktop hands them to the core in one piece: how it
// watches the keys, types, switches layouts, edits and reads the focused field, knows its
// application, beeps, and the queue and clock it runs on. The desktop owns them.
struct DesktopPorts {
    EventTapService& taps;
    EventPoster& poster;
    InputSourceService& inputSources;
    const SystemSettings& settings;
    TextEditor& editor;
    Workspace& workspace;
    const SecureInputService& secureInput;
    AlertSound& alertSound;
    Clock& clock;
    MainQueue& queue;

    // The same ports with the keys watched through another tap: one that stands in front
    // of the desktop's own, or the one of a program that watches them elsewhere.
    DesktopPorts withTaps(EventTapService& other) const {
        return {other, poster, inputSources, settings, editor, workspace, secureInput,
                alertSound, clock, queue};
    }
};

}  // namespace tessora
