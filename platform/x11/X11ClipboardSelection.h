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
    // What the clipboard holds while the copy is awaited: data of the program's own, no
    // text, which no clipboard manager keeps or puts back.
    static constexpr const char* awaitedCopyType = "application/x-tessora-awaited-copy";
    // How often the clipboard is looked at, and how long an application may take to copy
    // before nothing counts as selected.
    static constexpr double poll = 0.01;
    static constexpr double copyWait = 0.5;
    // How long an application is given to read the clipboard once its paste chord is
    // typed. Where the clipboard tells of reads, that long at least and until a read after
    // the chord has had pasteSettle to end, but no paste is taken to come after
    // pasteDeadline.
    static constexpr double pasteWait = 0.15;
    static constexpr double pasteSettle = 0.05;
    static constexpr double pasteDeadline = 1.0;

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
    // The copied text once the application has copied; none while the clipboard is still
    // the program's or nobody's.
    std::optional<std::optional<std::string>> copied() const;
    void waitForPaste(std::optional<std::uint64_t> readsBefore, std::function<void(bool)> done);
    void finishPaste(bool read, std::function<void(bool)> done);
    void giveBack();
    void end();

    Collaborators c_;
    bool busy_ = false;
    std::vector<ClipboardItem> saved_;
    int polls_ = 0;
    std::optional<int> readAtPoll_;
    ScheduledTask wait_;
};

}  // namespace tessora
