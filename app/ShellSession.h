#pragma once

#include "app/ApplicationShell.h"
#include "app/BackendChoice.h"
#include "core/TessoraCore.h"
// Qt's headers go before Xlib's, whose macros (Bool, Status) break them.
#include "platform/qt/QtDisplayEvents.h"
#include "platform/qt/QtX11Desktop.h"
#include "platform/x11/X11Display.h"
#include "platform/xdg/XdgAutostartEntry.h"
#include "support/FilePreferencesStore.h"
#include "ui/MessageBoxAlerts.h"
#include "ui/StoreFileNoticeAlert.h"
#include "ui/ToastHUD.h"

#include <functional>
#include <memory>

namespace tessora {

// What the program runs on an X session whichever part of Tessora watches the keys: the
// display and its desktop under Qt, the user's preferences and data files, the toast, the
// alerts and the entry that starts it at login; and the application's environment over them.
class ShellSession {
public:
    // On the main thread, once the Qt application exists.
    explicit ShellSession(std::unique_ptr<X11Display> display);
    ShellSession(const ShellSession&) = delete;
    ShellSession& operator=(const ShellSession&) = delete;

    QtX11Desktop& desktop() { return desktop_; }
    FilePreferencesStore& preferences() { return preferences_; }
    ToastHUD& toast() { return toast_; }
    StoreFileNoticeAlert& storeFileNotices() { return storeFileNotices_; }

    // The core's ports and files, the keys watched through these taps.
    TessoraCore::Ports ports(EventTapService& taps);
    static TessoraCore::Files files();
    // The application over this session; what differs between the faces is filled in after.
    ApplicationShell::Environment environment(KeyboardAccessService& access, const BackendChoice& backend,
                                         std::function<TessoraCore&()> createCore);

private:
    std::unique_ptr<X11Display> display_;
    QtX11Desktop desktop_;
    ToastHUD toast_;
    MessageBoxAlerts updateAlerts_;
    StoreFileNoticeAlert storeFileNotices_;
    XdgAutostartEntry autostart_;
    FilePreferencesStore preferences_;
    QtDisplayEvents events_;
};

}  // namespace tessora
