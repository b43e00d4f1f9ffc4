#pragma once

#include "app/ApplicationShell.h"
#include "platform/AutostartService.h"
#include "platform/sim/SimKeyboardAccess.h"
#include "testing/SimulatedTessora.h"
#include "testing/TemporaryFolder.h"
#include "tests/ui/RecordingAlerts.h"

#include <memory>

namespace tessora::test {

class RecordingAutostart : public AutostartService {
public:
    bool isEnabled() const override { return enabled; }
    bool enable(std::string&) override { return enabled = true; }
    bool disable(std::string&) override {
        enabled = false;
        return true;
    }
    bool enabled = false;
};

// The application over the whole program on the simulated desktop, launched when the test
// says so; until then the event monitor is stopped, left to the application to start.
class SimulatedShell {
protected:
    SimulatedShell() { app.core.stop(); }

    // From a build tree unless an install is given.
    ApplicationShell& launch(std::optional<SelfContainedInstall> install = std::nullopt);

    std::unique_ptr<TemporaryFolder> home = TemporaryFolder::create();
    SimulatedTessora app;
    SimKeyboardAccess access;
    RecordingAutostart autostart;
    RecordingAlerts alerts;
    // Which part of Tessora watches the keys, as the program tells the application.
    QString backendSummary;
    QString backendExplanation;
    std::unique_ptr<ApplicationShell> shell;
};

}  // namespace tessora::test
