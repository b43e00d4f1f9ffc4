#pragma once

#include "testing/TemporaryFolder.h"
#include "tests/x11/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tessora::test {

// A real fcitx5 daemon with Tessora's addon from the build tree and the D-Bus frontend, on
// a private session bus, with a home, configuration and data of its own: the group holds
// keyboard-us and keyboard-ru.
class FcitxDaemon {
public:
    // None when the bus or the daemon does not start, or the addon is not ready in time.
    static std::unique_ptr<FcitxDaemon> start();
    ~FcitxDaemon();

    const std::string& busAddress() const { return busAddress_; }
    // What the daemon has logged so far.
    std::string log() const;

private:
    FcitxDaemon() = default;
    bool startBus();
    bool startDaemon();
    bool waitForReady(double seconds) const;
    void writeProfile() const;
    std::vector<std::string> environment() const;

    std::unique_ptr<TemporaryFolder> folder_;
    std::string busAddress_;
    std::optional<ChildProcess> bus_;
    std::optional<ChildProcess> daemon_;
};

}  // namespace tessora::test
