#pragma once

#include "testing/TemporaryFolder.h"
#include "tests/x11/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tessora::test {

// A real fcitx5 daemon with Tessora's addon from the build tree (or without, to compare
// against) and the D-Bus frontend, on a private session bus, with a home, configuration and
// data of its own: the group holds keyboard-us and keyboard-ru.
class FcitxDaemon {
public:
    // The framework alone is what the addon's cost is measured against.
    enum class Addons { withTessora, frameworkOnly };

    // None when the bus or the daemon does not start, or it is not ready in time.
    static std::unique_ptr<FcitxDaemon> start(Addons addons = Addons::withTessora);
    ~FcitxDaemon();

    // Stops the daemon and starts it again on the same bus with the same files, as
    // `fcitx5 -r` does; false when it is not ready in time. The log starts afresh.
    bool restart();
    // Ends the daemon, as quitting Fcitx 5 does; the bus stays.
    void stop() { daemon_.reset(); }
    const std::string& busAddress() const { return busAddress_; }
    // The session's XDG_RUNTIME_DIR, where the addon leaves the key the program attaches with.
    std::filesystem::path runtimeFolder() const;
    // The preferences the addon keeps, where the program beside it keeps them too.
    std::filesystem::path preferencesFile() const;
    // What the daemon has logged so far.
    std::string log() const;

private:
    explicit FcitxDaemon(Addons addons) : addons_(addons) {}
    bool startBus();
    bool startDaemon();
    std::string enabledAddons() const;
    bool waitForReady(double seconds) const;
    void writeProfile() const;
    std::vector<std::string> environment() const;

    Addons addons_;
    std::unique_ptr<TemporaryFolder> folder_;
    std::string busAddress_;
    std::optional<ChildProcess> bus_;
    std::optional<ChildProcess> daemon_;
};

}  // namespace tessora::test
