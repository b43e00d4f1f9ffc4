#include "tests/ui/SimulatedShell.h"

namespace tessora::test {

ApplicationShell& SimulatedShell::launch(std::optional<SelfContainedInstall> install) {
    shell = std::make_unique<ApplicationShell>(ApplicationShell::Environment{
        .preferences = app.preferences,
        .access = access,
        .queue = app.desktop.time(),
        .workspace = app.desktop.workspace(),
        .systemSettings = app.desktop.settings(),
        .alertSound = app.alertSound,
        .autostart = autostart,
        .updateAlerts = alerts,
        .executable = "/opt/tessora/bin/tessora",
        .install = std::move(install),
        .updateFolder = home->path() / "update",
        .startAfterExit = [](const std::filesystem::path&) {},
        .migrationPlaces = {home->path(), home->path() / "data"},
        .createCore = [this]() -> TessoraCore& { return app.core; },
        .version = QStringLiteral("1.2.3"),
        .backendSummary = backendSummary,
        .backendExplanation = backendExplanation});
    shell->launch();
    return *shell;
}

}  // namespace tessora::test
