#pragma once

#include "platform/Accessibility.h"
#include "platform/Clipboard.h"
#include "platform/EventPoster.h"
#include "platform/TextEditor.h"
#include "platform/Workspace.h"
#include "platform/x11/X11ClipboardSelection.h"
#include "platform/x11/X11KeyPlayer.h"
#include "support/MainQueue.h"

#include <vector>

namespace tessora {

// Edits on X are keys typed at the focused window, as the user would type them: a change
// erases with one BackSpace a character (a character being what the user sees as one),
// types the new text (characters no key types by a spare key mapped for the moment) and
// presses its key; the selection goes by the application's copy and paste chords.
class X11TextEditor : public TextEditor {
public:
    // Everything must outlive the editor.
    struct Collaborators {
        EventPoster& poster;
        const Accessibility& accessibility;
        const Workspace& workspace;
        Clipboard& clipboard;
        MainQueue& queue;
    };

    explicit X11TextEditor(Collaborators collaborators);

    void change(TextChange change, std::function<void()> done) override;
    void readSelection(std::function<void(std::optional<std::string>)> done) override;
    void replaceSelection(std::string text, std::function<void(bool)> done) override;
    void finishNow() override { keys_.finishNow(); }

    // The keys that make the change in the focused field as it is now.
    std::vector<SyntheticStep> keysFor(const TextChange& change) const;

private:
    const Accessibility& accessibility_;
    X11KeyPlayer keys_;
    X11ClipboardSelection selection_;
};

}  // namespace tessora
