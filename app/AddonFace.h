#pragma once

#include "app/AddonKeyboardAccess.h"
#include "app/AddonLink.h"
#include "app/AddonSettingsRelay.h"
#include "app/ApplicationShell.h"
#include "app/BackendChoice.h"
#include "app/RunningProgram.h"
#include "app/ShellSession.h"
#include "core/TessoraCore.h"
#include "support/ScheduledTask.h"

#include <memory>
#include <optional>

namespace tessora {

// The program as the face of the Tessora addon, which watches the keys inside the input
// method framework: the tray, the windows and the toasts, with no keyboard held. The user's
// changes are passed on to the addon, and what the addon learns is shown here.
class AddonFace : public RunningProgram {
public:
    // Launches the application. On the main thread, once the Qt application exists.
    AddonFace(std::unique_ptr<X11Display> display, std::unique_ptr<AddonLink> addon, const BackendChoice& backend);

    void openSettings() override { shell_.openSettings(); }

private:
    ApplicationShell::Environment environment(const BackendChoice& backend);
    TessoraCore& createCore();

    std::unique_ptr<AddonLink> addon_;
    AddonKeyboardAccess access_;
    ShellSession session_;
    std::optional<TessoraCore> core_;
    std::optional<AddonSettingsRelay> relay_;
    ScheduledTask learnedReload_;
    ApplicationShell shell_;
};

}  // namespace tessora
