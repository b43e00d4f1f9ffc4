// The edit port's contract on X: the X11 editor as the program has it (Qt's clipboard and
// event loop, the keyboard watched by a tap), editing a GTK 3 text view on a private server.
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDisplayEvents.h"
#include "platform/qt/QtMainQueue.h"
#include "tests/qt/QtSession.h"
#include "tests/qtloop/QtEventLoop.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
// After GoogleTest and Qt: Xlib's macros (None, Bool) break their declarations.
#include "platform/x11/X11Desktop.h"
// After Xlib's KeyCode, which the namespace of the same name would hide.
#include "platform/KeyCodes.h"
#include "tests/contract/TextEditorContract.h"
#include "tests/qt/ForeignClipboard.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/TopLevelWindows.h"

#include <X11/XKBlib.h>

#include <filesystem>
#include <optional>

namespace tessora::test {
namespace {

// Each event type owns the bit at its enum value, so the tap hears key presses, releases and
// modifier changes. The one is widened to 64 bits before the shift, which would otherwise be done
// in int.
constexpr std::uint64_t keyEvents = (std::uint64_t{1} << static_cast<int>(EventType::keyDown)) |
                                    (std::uint64_t{1} << static_cast<int>(EventType::keyUp)) |
                                    (std::uint64_t{1} << static_cast<int>(EventType::flagsChanged));
// Serves both to find the window and to recognise the front application by its id, so it has to
// match the class the text view's window carries.
constexpr const char* windowClass = "Text-view.py";

// The user's keys go through the editor's own typing, which types as a person would;
// what the field holds is what the application writes to its report.
class X11EditorDesktop : public EditorDesktop {
public:
    bool start(std::string& reason) {
        display_ = X11Display::open(QtSession::display(), reason);
        if (!display_) return false;
        // Both objects are built on the open display, so they are optionals filled here, once
        // opening it has succeeded.
        events_.emplace(*display_);
        desktop_.emplace(*display_, clipboard_, queue_);
        tap_ = desktop_->tapService().createTap(keyEvents, [](KeyboardEvent&) { return TapVerdict::pass; });
        if (!tap_) {
            reason = "no tap";
            return false;
        }
        tap_->setEnabled(true);
        // The script gets the report path as its argument, and its output goes to a file that is
        // quoted if no window appears. NO_AT_BRIDGE keeps GTK from loading its accessibility
        // bridge.
        auto process = ChildProcess::start({"/usr/bin/python3", TEXT_VIEW_SCRIPT, report_.string()},
                                           {"DISPLAY=" + QtSession::display(), "NO_AT_BRIDGE=1"}, {}, output_.string());
        if (!process) {
            reason = "the text view did not start";
            return false;
        }
        application_.emplace(std::move(*process));
        Window window = None;
        // The condition stores the window while testing it, so the last value is there for the
        // focus request. X answers a focus request for a window that is not viewable with
        // BadMatch, so this wait has to come first.
        if (!runUntil([&] { return (window = viewableWindowOfClass(display_->xlib(), windowClass)) != None; }) ||
            !runUntil([&] { return std::filesystem::exists(report_); })) {
            reason = "no text view window: " + contents(output_);
            return false;
        }
        XSetInputFocus(display_->xlib(), window, RevertToParent, CurrentTime);
        // Xlib buffers requests; unflushed, the focus change could stay in the buffer while the
        // loop below waits for its effect.
        display_->flush();
        if (!runUntil([&] {
                const auto front = desktop_->workspace().frontApplication();
                return front && front->id == windowClass;
            })) {
            reason = "the text view is not in front";
            return false;
        }
        return true;
    }
    // Undoes start() backwards: the tap came from the desktop, and the desktop and events use the
    // display, which goes later as a member.
    ~X11EditorDesktop() override {
        application_.reset();
        tap_.reset();
        desktop_.reset();
        events_.reset();
    }

    TextEditor& editor() override { return desktop_->editor(); }
    Clipboard& clipboard() override { return clipboard_; }
    // The layouts are us and ru, in that order, as XKB groups.
    bool useLayout(const std::string& layout) override {
        const int group = layout == "ru" ? 1 : 0;
        XkbLockGroup(display_->xlib(), XkbUseCoreKbd, static_cast<unsigned int>(group));
        display_->flush();
        // Waits until the editor's own view of the group has caught up, since typing right after
        // the switch relies on it.
        return runUntil([&] { return desktop_->inputSources().currentGroup() == group; });
    }
    // With nothing to erase, a change is plain typing; with both texts empty, as in the two
    // methods below, it is just the key.
    void type(const std::string& text) override { press({"", text}); }
    void selectAll() override { press({"", "", EditKey{KeyCode::a, EventFlag::control}}); }
    bool copySelection() override {
        // Success is seen as a difference, so the selection must not equal what the clipboard
        // already holds: "theirs" turning into "ghbdtn vbh" counts.
        const auto before = clipboard_.string();
        press({"", "", EditKey{KeyCode::c, EventFlag::control}});
        return runUntil([&] { return clipboard_.string() != before; });
    }
    bool otherApplicationCopies(const std::string& text) override {
        other_.copy({{"UTF8_STRING", text}});
        return runUntil([&] { return clipboard_.string() == text; });
    }
    std::string fieldText() override { return contents(report_); }
    bool runUntil(const std::function<bool()>& condition) override { return QtEventLoop::runUntil(condition, 5); }

private:
    void press(TextChange change) {
        bool done = false;
        desktop_->editor().change(std::move(change), [&] { done = true; });
        runUntil([&] { return done; });
    }

    // Declared first because both paths are made from it, and so destroyed last, after the child
    // process that writes there.
    TemporaryDirectory home_;
    std::filesystem::path report_ = home_ / "report.txt";
    std::filesystem::path output_ = home_ / "output.txt";
    QtMainQueue queue_;
    QtClipboard clipboard_;
    ForeignClipboard other_{QtSession::display()};
    std::unique_ptr<X11Display> display_;
    std::optional<QtDisplayEvents> events_;
    std::optional<X11Desktop> desktop_;
    std::unique_ptr<EventTap> tap_;
    std::optional<ChildProcess> application_;
};

struct X11Factory {
    static constexpr const char* name = "GtkTextView";
    static std::unique_ptr<EditorDesktop> make(std::string& reason) {
        // The order us,ru gives the groups 0 and 1 that useLayout() locks. The empty option clears
        // those set earlier, as setxkbmap otherwise adds to them.
        if (ChildProcess::run({"setxkbmap", "-display", QtSession::display(), "-layout", "us,ru", "-option", "",
                               "-option", "grp:alt_shift_toggle"}) != 0) {
            reason = "setxkbmap failed";
            return nullptr;
        }
        auto desktop = std::make_unique<X11EditorDesktop>();
        if (!desktop->start(reason)) return nullptr;
        return desktop;
    }
};

INSTANTIATE_TYPED_TEST_SUITE_P(X11, TextEditorContract, X11Factory, ContractDesktopName);

}  // namespace
}  // namespace tessora::test
