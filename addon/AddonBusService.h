#pragma once

#include "platform/ToastPresenter.h"
#include "support/StoreFileNotices.h"

#include <fcitx-utils/dbus/objectvtable.h>
#include <fcitx-utils/dbus/servicewatcher.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessora {

// What the program beside the addon (tray, settings, dictionary window) reaches it by, on
// the framework's own session bus connection: the pause, a nudge to read the settings and
// data files again, and the current layout; it hears back of the pause, the layout and the
// toasts. Toasts name learned words, so they go to the program that attached alone, never
// to everyone on the bus, and only a caller that presents the attach key may attach.
class AddonBusService : public fcitx::dbus::ObjectVTable<AddonBusService>, public ToastPresenter {
public:
    static constexpr const char* objectPath = "/com/tessora/Addon";
    static constexpr const char* interfaceName = "com.tessora.Addon1";

    struct Handlers {
        std::function<bool()> paused;
        std::function<void(bool)> setPaused;
        std::function<void()> reloadSettings;
        std::function<std::string()> currentLayout;
        std::function<int()> layoutCount;
    };

    // An empty key lets nobody attach.
    AddonBusService(Handlers handlers, std::string attachKey)
        : handlers_(std::move(handlers)), attachKey_(std::move(attachKey)) {}

    void show(const std::string& text, const std::string& argument) override;

    // Once offered: a program that attached to an earlier run of the framework attaches again.
    void announceStarted() { started(); }
    void announcePaused(bool paused) { pausedChanged(paused); }
    // Only a change is announced.
    void announceLayout(const std::string& layout);
    // A store file of the user's that was set aside or repaired: the program that attached
    // tells the user, and one that attaches later hears of those it missed.
    void tell(const StoreFileNotice& notice);
    // Whether applications type through this framework, so that the program beside it is
    // only its face; only a change is announced.
    void announceServing(bool serving);

private:
    bool paused() { return handlers_.paused(); }
    void setPaused(bool paused) { handlers_.setPaused(paused); }
    void reloadSettings() { handlers_.reloadSettings(); }
    std::string currentLayout() { return handlers_.currentLayout(); }
    int layoutCount() { return handlers_.layoutCount(); }
    bool serving() { return serving_; }
    // A caller with the key becomes the one program the toasts go to, until it leaves the bus.
    void attach(const std::string& key);
    void forgetWhenGone(const std::string& name);
    void send(const StoreFileNotice& notice);

    Handlers handlers_;
    std::string attachKey_;
    std::string attached_;
    std::unique_ptr<fcitx::dbus::ServiceWatcher> watcher_;
    std::unique_ptr<fcitx::dbus::ServiceWatcherEntry> attachedWatch_;
    std::string announcedLayout_;
    bool serving_ = false;
    std::vector<StoreFileNotice> untold_;

    FCITX_OBJECT_VTABLE_METHOD(paused, "Paused", "", "b");
    FCITX_OBJECT_VTABLE_METHOD(setPaused, "SetPaused", "b", "");
    FCITX_OBJECT_VTABLE_METHOD(reloadSettings, "ReloadSettings", "", "");
    FCITX_OBJECT_VTABLE_METHOD(currentLayout, "CurrentLayout", "", "s");
    FCITX_OBJECT_VTABLE_METHOD(layoutCount, "LayoutCount", "", "i");
    FCITX_OBJECT_VTABLE_METHOD(serving, "Serving", "", "b");
    FCITX_OBJECT_VTABLE_METHOD(attach, "Attach", "s", "");
    FCITX_OBJECT_VTABLE_SIGNAL(started, "Started", "");
    FCITX_OBJECT_VTABLE_SIGNAL(pausedChanged, "PausedChanged", "b");
    FCITX_OBJECT_VTABLE_SIGNAL(layoutChanged, "LayoutChanged", "s");
    FCITX_OBJECT_VTABLE_SIGNAL(servingChanged, "ServingChanged", "b");
    FCITX_OBJECT_VTABLE_SIGNAL(toast, "Toast", "ss");
    FCITX_OBJECT_VTABLE_SIGNAL(fileNotice, "FileNotice", "usss");
};

}  // namespace tessora
