#include "addon/AddonBusService.h"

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

void AddonBusService::attach() {
    if (const auto* message = currentMessage()) attached_ = message->sender();
}

}  // namespace tessora
