#pragma once

#include "platform/DesktopPorts.h"
#include "platform/KeyboardEvent.h"
#include "platform/sim/SimAlertSound.h"
#include "platform/sim/SimApplications.h"
#include "platform/sim/SimEventPoster.h"
#include "platform/sim/SimEventRouter.h"
#include "platform/sim/SimInputSources.h"
#include "platform/sim/SimClipboard.h"
#include "platform/sim/SimSecureInput.h"
#include "platform/sim/SimSystemSettings.h"
#include "platform/sim/SimTextEditor.h"
#include "platform/sim/SimWorkspace.h"
#include "support/VirtualTime.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The simulated desktop: keyboard layouts, a user at the keyboard and mouse, an event tap
// in front of the focused application, a text field per application and the program's
// edits of it, a clipboard, secure input, a bell that counts its beeps, the workspace of
// running applications and virtual time. Nothing in it sleeps.
//
// Events travel as on a real desktop: every key-down, flags-changed and mouse-down of the
// user, and every event the program posts, joins one queue in order. An event whose type
// the installed, enabled tap watches reaches the tap's callback on a later turn of the
// main queue (the tap runs on the program's main thread); the callback may drop it. What
// is not dropped reaches the front application's text field. Events no tap sees go
// straight to the application, in queue order, even while the main thread is blocked:
// the application is another process.
class SimDesktop {
public:
    // The XKB layouts to enable, in order; the first is current. Unknown names are skipped
    // (check inputSources() when it matters). A front application "org.example.Editor"
    // with pid 4242 and an empty field is running.
    explicit SimDesktop(const std::vector<std::string>& layouts = {"us", "ru"});
    ~SimDesktop();
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;

    VirtualTime& time();
    SimInputSources& inputSources();
    SimSystemSettings& settings();
    SimSecureInput& secureInput();
    SimClipboard& clipboard();
    SimWorkspace& workspace();
    // The simulated services, so tests can also make tap or event creation fail.
    SimEventRouter& tapService();
    SimEventPoster& poster();
    // Edits the front application's field.
    SimTextEditor& editor();
    SimAlertSound& alertSound() { return alertSound_; }
    // All of the above, as the core takes them.
    DesktopPorts ports();

    // Applications. Launching one does not bring it to the front.
    void launch(SimApplication application);
    // Brings a running application to the front, as the user would by clicking on it: a
    // left mouse-down goes through the tap first. When another application came to the
    // front, the workspace's activation notice has run on the main queue by the return.
    bool clickApplication(std::string_view id);
    const SimApplication& frontApplication() const;
    std::vector<SimApplication> runningApplications() const;
    // The front application's text field.
    SimTextField& field();
    // An id that is not running gets a field of its own that no event reaches.
    SimTextField& field(std::string_view applicationID);

    // The user. Each call puts its events in the queue and runs the main queue's ready
    // work, so they have been through the tap when it returns. A key pressed with no time
    // let pass since the last one comes SimUser::typingPace after it, as a person types.
    // One key press (key-down, key-up) with the modifiers held now plus these flags.
    void pressKey(std::uint16_t keyCode, std::uint64_t flags = 0);
    // Types each character with the key (and Shift or the third level) that types it in the current
    // layout, or in another enabled layout when the current one has no key for it; the
    // application receives what that key types in the current layout. False, typing
    // nothing, when some character has no key in any layout.
    bool typeText(std::string_view text);
    // Types each character with the key that types it on this enabled layout (XKB name),
    // whatever layout is current: a person reading the key caps. False, typing nothing,
    // when that layout has no key for some character.
    bool typeKeys(std::string_view text, std::string_view keysLayout);
    // The keyboard's XKB options (default grp:alt_shift_toggle: Alt+Shift switches the
    // layout), and Caps Lock's lock as it is now, say at start.
    void setKeyboardOptions(std::vector<std::string> options);
    void setCapsLock(bool on);
    // Presses or releases a modifier key (Shift, Control, Alt, Super, Caps Lock, by key
    // code) as the keymap has it: a flags-changed event, or a key event where the keymap
    // makes the key something else (Caps Lock as Escape).
    void pressModifier(std::uint16_t keyCode);
    void releaseModifier(std::uint16_t keyCode);
    std::uint64_t heldFlags() const;
    // The key that types the character in the current layout, else in another enabled
    // layout; none when no layout has one.
    // With a keys layout (XKB name), the key that types it on that layout.
    std::optional<std::uint16_t> keyCodeFor(std::string_view character,
                                            std::optional<std::string_view> keysLayout = std::nullopt) const;
    // A left click in the front application's field that puts the caret at this
    // character offset (none: leaves it where it is).
    void click(std::optional<std::size_t> caret = std::nullopt);

    // Every event the program posted, in order, as posted.
    const std::vector<KeyboardEvent>& postedEvents() const;
    // Every event of the queue, the user's and the program's, in delivery order.
    const std::vector<SimDeliveredEvent>& deliveredEvents() const;
    // Empties the records of events and of layout selections, so that long runs do not
    // grow them without end.
    void forgetEvents();

private:
    struct State;
    std::unique_ptr<State> state_;
    SimAlertSound alertSound_;
};

}  // namespace tessora
