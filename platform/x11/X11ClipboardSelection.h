#pragma once

#include "platform/Clipboard.h"
#include "platform/Workspace.h"
#include "platform/x11/X11KeyPlayer.h"
#include "support/MainQueue.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

// The focused field's selection through the clipboard: the application in front copies
// it or pastes over it at its copy and paste chords, and the clipboard is given back as
// it was afterwards. One exchange at a time; every wait is a timer of the main queue.
class X11ClipboardSelection {
public:
    // Everything must outlive this.
    struct Collaborators {
        X11KeyPlayer& keys;
        Clipboard& clipboard;
        const Workspace& workspace;
        MainQueue& queue;
    };
    // How often the clipboard is looked at for the copy, and how long an application may
    // take to copy before nothing counts as selected.
    static constexpr double copyPoll = 0.01;
    static constexpr double copyWait = 0.5;
    // How long an application is given to read the clipboard once its paste chord is
    // typed, where the clipboard cannot tell when it has; where it can, how long before no
    // paste is taken to come, and how long a read is given to end.
    static constexpr double pasteWait = 0.15;
    static constexpr double pasteDeadline = 1.0;
    static constexpr double pasteSettle = 0.05;

    explicit X11ClipboardSelection(Collaborators collaborators) : c_(collaborators) {}
    X11ClipboardSelection(const X11ClipboardSelection&) = delete;
    X11ClipboardSelection& operator=(const X11ClipboardSelection&) = delete;

    // The selected text; none when nothing was copied in time, or the application has no
    // copy chord.
    void read(std::function<void(std::optional<std::string>)> done);
    // False when the application has no paste chord, the clipboard refused the text, or
    // the clipboard can tell that no application read it.
    void replace(std::string text, std::function<void(bool)> done);

private:
    std::optional<std::uint64_t> frontChord() const;
    bool begin();
    void pollForCopy(std::function<void(std::optional<std::string>)> done);
    void waitForPaste(std::optional<std::uint64_t> readsBefore, std::function<void(bool)> done);
    void finishPaste(bool read, std::function<void(bool)> done);
    void giveBack();
    void end();

    Collaborators c_;
    bool busy_ = false;
    std::vector<ClipboardItem> saved_;
    int polls_ = 0;
    ScheduledTask wait_;
};

}  // namespace tessora
