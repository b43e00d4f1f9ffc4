#include "platform/qt/QtX11Desktop.h"

namespace tessora {

QtX11Desktop::QtX11Desktop(X11Display& display) : desktop_(display, clipboard_, queue_) {}

DesktopPorts QtX11Desktop::ports() {
    return {.taps = desktop_.tapService(),
            .poster = desktop_.poster(),
            .inputSources = desktop_.inputSources(),
            .settings = desktop_.settings(),
            .editor = desktop_.editor(),
            .workspace = desktop_.workspace(),
            .secureInput = desktop_.secureInput(),
            .alertSound = alertSound_,
            .clock = queue_,
            .queue = queue_};
}

}  // namespace tessora
