#pragma once

#include "app/AddonKeyboardAccess.h"
#include "app/AddonLink.h"
#include "app/AddonSettingsRelay.h"
#include "app/AppDelegate.h"
#include "app/BackendChoice.h"
#include "core/TessoraCore.h"
// Qt's headers go before Xlib's, whose macros (Bool, Status) break them.
#include "platform/qt/QtDisplayEvents.h"
#include "platform/qt/QtSecretFieldWatch.h"
#include "platform/qt/QtX11Desktop.h"
#include "platform/x11/X11Display.h"
#include "platform/xdg/XdgAutostartEntry.h"
#include "support/FilePreferencesStore.h"
#include "ui/MessageBoxAlerts.h"
#include "ui/StoreFileNoticeAlert.h"
#include "ui/ToastHUD.h"

#include <memory>
#include <optional>

namespace tessora {

// The real program on an X session: the application over the X11 backend and Qt's event
// loop, clipboard and bell, with the user's preferences and data files. While it watches
// the keyboard it holds the keyboards; destroying it stops the monitor and gives them back.
// With the Tessora addon running inside the input method framework, the addon watches the
// keys and the program is only its face: it holds no keyboard and passes the user's
// changes on to the addon.
class TessoraDaemon {
public:
    // Launches the application. On the main thread, once the Qt application exists.
    // The addon only when the choice is that the addon watches the keys.
    TessoraDaemon(std::unique_ptr<X11Display> display, std::unique_ptr<AddonLink> addon, const BackendChoice& backend);
    TessoraDaemon(const TessoraDaemon&) = delete;
    TessoraDaemon& operator=(const TessoraDaemon&) = delete;

    void openSettings() { delegate_.openPrefs(); }

private:
    TessoraCore& createCore();
    void faceTheAddon();
    TessoraCore::Ports ports();
    static TessoraCore::Files files();
    AppDelegate::Environment environment();

    std::unique_ptr<X11Display> display_;
    std::unique_ptr<AddonLink> addon_;
    BackendChoice backend_;
    AddonKeyboardAccess addonAccess_;
    QtX11Desktop desktop_;
    ToastHUD toast_;
    MessageBoxAlerts updateAlerts_;
    StoreFileNoticeAlert storeFileNotices_;
    XdgAutostartEntry autostart_;
    FilePreferencesStore preferences_;
    std::optional<TessoraCore> core_;
    std::optional<AddonSettingsRelay> relay_;
    ScheduledTask learnedReload_;
    QtDisplayEvents events_;
    // Beside the addon, which knows its fields, the program types into none.
    std::optional<QtSecretFieldWatch> secretFields_;
    AppDelegate delegate_;
};

}  // namespace tessora
