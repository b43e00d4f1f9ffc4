/*
 * Passes toasts and store file notices to the one attached program, and signals the layout and the
 * serving state on the bus when they differ from the last value sent. The attached bus name
 * decides the path: while it is empty, toasts are dropped but notices queue up, and a successful
 * attach sends the queue. A watch on that name empties it again when its owner leaves.
 */
#include "addon/AddonBusService.h"

#include "support/AttachKey.h"

#include <fcitx-utils/dbus/message.h>

namespace tessora {

void AddonBusService::show(const std::string& text, const std::string& argument) {
    if (!attached_.empty()) toastTo(attached_, text, argument);
}

void AddonBusService::announceLayout(const std::string& layout) {
    if (layout == announcedLayout_) return;
    announcedLayout_ = layout;
    layoutChanged(layout);
}

void AddonBusService::announceServing(bool serving) {
    if (serving == serving_) return;
    serving_ = serving;
    servingChanged(serving);
}

// The framework's bus answers a method that throws this with an error of that name.
void AddonBusService::attach(const std::string& key) {
    const auto* message = currentMessage();
    if (message == nullptr) return;
    if (!AttachKey::matches(attachKey_, key)) {
        throw fcitx::dbus::MethodCallError("org.freedesktop.DBus.Error.AccessDenied",
                                           "only the Tessora program of this session may attach");
    }
    attached_ = message->sender();
    forgetWhenGone(attached_);
    // send() addresses attached_, so the name must be set before the queue goes out.
    for (const auto& notice : untold_) send(notice);
    untold_.clear();
}

void AddonBusService::tell(const StoreFileNotice& notice) {
    if (attached_.empty()) {
        untold_.push_back(notice);
    } else {
        send(notice);
    }
}

void AddonBusService::send(const StoreFileNotice& notice) {
    fileNoticeTo(attached_, static_cast<std::uint32_t>(notice.kind), notice.description, notice.file.string(),
                 notice.copy.string());
}

// Once the program has left the bus its toasts are dropped, not sent to a name nobody holds.
void AddonBusService::forgetWhenGone(const std::string& name) {
    if (!watcher_) watcher_ = std::make_unique<fcitx::dbus::ServiceWatcher>(*bus());
    attachedWatch_ = watcher_->watchService(name, [this](const std::string& gone, const std::string&,
                                                         const std::string& owner) {
        // An empty owner means the name was given up; the comparison keeps word of an earlier
        // program from detaching the current one.
        if (owner.empty() && gone == attached_) attached_.clear();
    });
}

}  // namespace tessora
