/*
 * Starts a private session bus and then a real fcitx5 on it, both living in one temporary folder.
 * Each step waits for a sign that the one before it worked: the bus by its socket, the daemon by a
 * line in its log file. The environment points the daemon's home, configuration, data and runtime
 * at that folder, so a restart finds the same files.
 */
#include "tests/fcitx5/FcitxDaemon.h"

#include <chrono>
#include <functional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace tessora::test {

namespace {

namespace fs = std::filesystem;

// The condition is tried before the clock is looked at, so it runs at least once, even with zero
// seconds. The steady clock keeps the deadline unmoved when the system time is set.
bool waitFor(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace

std::unique_ptr<FcitxDaemon> FcitxDaemon::start(Addons addons) {
    std::unique_ptr<FcitxDaemon> daemon(new FcitxDaemon(addons));
    daemon->folder_ = TemporaryFolder::create();
    // The order matters: the bus socket lies in the folder, and the daemon is given the bus
    // address. On failure the half-built object is destroyed, which ends whatever had started.
    if (!daemon->folder_ || !daemon->startBus() || !daemon->startDaemon()) return nullptr;
    return daemon;
}

FcitxDaemon::~FcitxDaemon() {
    // The daemon goes before the bus it is connected to; the folder, a member, goes after both.
    daemon_.reset();
    bus_.reset();
}

bool FcitxDaemon::startBus() {
    const fs::path socket = folder_->path() / "bus";
    busAddress_ = "unix:path=" + socket.string();
    // Without forking, the bus stays the child process held here and ends with it.
    auto bus = ChildProcess::start({"dbus-daemon", "--nofork", "--nopidfile",
                                    "--config-file=" TESSORA_FCITX5_TEST_FOLDER "/session-bus.conf",
                                    "--address=" + busAddress_});
    if (!bus) return false;
    bus_.emplace(std::move(*bus));
    return waitFor([&] { return fs::exists(socket); }, 10);
}

bool FcitxDaemon::restart() {
    daemon_.reset();
    // Readiness is looked for in the whole log, so the ready line of the previous run would end
    // the wait at once.
    fs::remove(folder_->path() / "fcitx5.log");
    return startDaemon();
}

bool FcitxDaemon::startDaemon() {
    // Folders that exist are left as they are, so a restart keeps their files; only the profile is
    // written over.
    for (const char* folder : {"home", "config/fcitx5", "data", "runtime"}) fs::create_directories(folder_->path() / folder);
    fs::permissions(folder_->path() / "runtime", fs::perms::owner_all);
    writeProfile();
    auto daemon = ChildProcess::start({"fcitx5", "--disable=all", "--enable=" + enabledAddons()}, environment(), {},
                                      (folder_->path() / "fcitx5.log").string());
    if (!daemon) return false;
    daemon_.emplace(std::move(*daemon));
    if (waitForReady(60)) return true;
    // The log is printed now because a failed start deletes the folder it lies in.
    std::cerr << log();
    return false;
}

std::string FcitxDaemon::enabledAddons() const {
    const std::string framework = "keyboard,dbus,dbusfrontend";
    return addons_ == Addons::withTessora ? framework + ",tessora" : framework;
}

fs::path FcitxDaemon::runtimeFolder() const { return folder_->path() / "runtime"; }

fs::path FcitxDaemon::preferencesFile() const { return folder_->path() / "config" / "com.tessora.app.json"; }

// keyboard-us and keyboard-ru in one group, as the Wayland run has them too.
void FcitxDaemon::writeProfile() const {
    fs::copy_file(TESSORA_FCITX5_TEST_FOLDER "/profile", folder_->path() / "config/fcitx5/profile", fs::copy_options::overwrite_existing);
}

std::vector<std::string> FcitxDaemon::environment() const {
    const fs::path root = folder_->path();
    return {"HOME=" + (root / "home").string(),
            "XDG_CONFIG_HOME=" + (root / "config").string(),
            "XDG_DATA_HOME=" + (root / "data").string(),
            "XDG_RUNTIME_DIR=" + (root / "runtime").string(),
            "DBUS_SESSION_BUS_ADDRESS=" + busAddress_,
            "FCITX_ADDON_DIRS=" TESSORA_FCITX5_ADDON_DIR ":" FCITX5_SYSTEM_ADDON_DIR,
            "XDG_DATA_DIRS=" TESSORA_FCITX5_DATA_DIR ":/usr/local/share:/usr/share",
            "DISPLAY=",
            "WAYLAND_DISPLAY="};
}

// The addon is ready once its judgement is loaded; the framework alone, once it knows the
// keyboard's input methods its group is made of.
bool FcitxDaemon::waitForReady(double seconds) const {
    // These are pieces of the log's own wording: if that wording changes, the wait runs out
    // although the daemon works.
    const std::string readyLine = addons_ == Addons::withTessora ? "] ready" : "input method(s) in addon keyboard";
    return waitFor([&] { return log().find(readyLine) != std::string::npos; }, seconds);
}

std::string FcitxDaemon::log() const {
    // Read afresh at each call; a log that does not exist yet gives empty text.
    std::ifstream file(folder_->path() / "fcitx5.log");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace tessora::test
