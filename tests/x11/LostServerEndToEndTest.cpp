// The real `tessora` on an X server that ends under it, as at logout: what the user taught
// it a moment before is in its files afterwards.
#include <gtest/gtest.h>

#include "data/AppLayoutMemory.h"
#include "judgement/LearnedDictionary.h"
#include "platform/KeyCodes.h"
#include "support/FilePreferencesStore.h"
#include "support/StoreFileLock.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WaitFor.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

namespace tessora::test {
namespace {

// The server is ended the moment the field shows the word: looks come close together.
bool waitFor(const std::function<bool()>& condition, double seconds = 5) {
    return test::waitFor(condition, seconds, std::chrono::milliseconds(2));
}

// What the user does last before the server goes, what the field shows then, the file it
// goes to, and whether the files of a fresh start hold it.
struct LastAct {
    const char* name;
    std::function<void(TestTypist&)> type;
    const char* shown;
    std::function<std::filesystem::path(const std::filesystem::path& config, const std::filesystem::path& data)> file;
    std::function<bool(const std::filesystem::path& file)> kept;
};

void PrintTo(const LastAct& act, std::ostream* out) { *out << act.name; }

const LastAct lastActs[] = {
    {"AWordLearnedByTheHotkey",
     [](TestTypist& typist) {
         typist.typeUsKeys("hello");
         typist.tap(KeyCode::leftAlt);
     },
     "руддщ",
     [](const std::filesystem::path&, const std::filesystem::path& data) {
         return data / "Tessora" / LearnedDictionary::fileName;
     },
     [](const std::filesystem::path& file) {
         return LearnedDictionary(LearnedDictionary::Collaborators{.storeFile = file}).state("руддщ", "ru") ==
                DictionaryWordState::learned;
     }},
    {"ALayoutVoteOfAFinishedWord", [](TestTypist& typist) { typist.typeUsKeys("hello "); }, "hello ",
     [](const std::filesystem::path& config, const std::filesystem::path&) { return config / "com.tessora.app.json"; },
     [](const std::filesystem::path& file) {
         FilePreferencesStore preferences(file);
         return AppLayoutMemory(preferences).votes().contains("Editor");
     }},
};

class LostServerEndToEnd : public ::testing::TestWithParam<LastAct> {
protected:
    std::vector<std::string> environment(const std::string& display) const {
        return {"DISPLAY=" + display, "XDG_CONFIG_HOME=" + config().string(), "XDG_DATA_HOME=" + data().string(),
                "LANG=C.UTF-8"};
    }
    std::filesystem::path config() const { return home / "config"; }
    std::filesystem::path data() const { return home / "data"; }

    TemporaryDirectory home;
};

// The store's lock, held by the test as the input method addon holds it while it writes
// the same file: the program's write waits for it, as a write to a slow disk waits, and
// the server ends meanwhile.
class HeldStoreLock {
public:
    explicit HeldStoreLock(const std::filesystem::path& store) {
        std::filesystem::create_directories(store.parent_path());
        descriptor_ = ::open(StoreFileLock::lockFileOf(store).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        EXPECT_EQ(::flock(descriptor_, LOCK_EX), 0);
    }
    ~HeldStoreLock() { ::close(descriptor_); }
    HeldStoreLock(const HeldStoreLock&) = delete;
    HeldStoreLock& operator=(const HeldStoreLock&) = delete;

private:
    int descriptor_ = -1;
};

// Each round on a server of its own, ended the moment the field shows the last act, while
// the write of what it taught waits.
TEST_P(LostServerEndToEnd, WhatTheUserDidLastIsKept) {
    const LastAct& act = GetParam();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove_all(home / "config");
        std::filesystem::remove_all(home / "data");
        std::string reason;
        auto server = XvfbServer::start(reason);
        ASSERT_TRUE(server) << reason;
        ASSERT_TRUE(server->setKeymap("us,ru", "grp:alt_shift_toggle"));
        const auto report = home / "window.txt";
        std::filesystem::remove(report);
        auto window = ChildProcess::start({TEST_WINDOW_PROGRAM, "Editor", report.string()}, environment(server->display()));
        ASSERT_TRUE(window);
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(report); }));
        const auto log = home / ("tessora-" + std::to_string(round) + ".log");
        auto tessora = ChildProcess::start({TESSORA_PROGRAM, "--verbose"}, environment(server->display()), {}, log.string());
        ASSERT_TRUE(tessora);
        ASSERT_TRUE(waitFor([&] { return contents(log).find("x11: grabbed keyboard") != std::string::npos; }, 30))
            << contents(log);
        ASSERT_TRUE(waitFor([&] { return contents(log).find("tessora[info] ready\n") != std::string::npos; }, 30));
        const auto file = act.file(config(), data());
        {
            const HeldStoreLock addonWrites(file);
            {
                TestTypist typist(server->display());
                act.type(typist);
                ASSERT_TRUE(waitFor([&] { return contents(report) == act.shown; })) << contents(report);
            }
            server.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        const auto status = tessora->waitForExit(20);
        ASSERT_TRUE(status) << "tessora ends of itself, not of a signal\n" << contents(log);
        EXPECT_TRUE(act.kept(file)) << contents(log);
        if (HasFailure()) return;
    }
}

// The guardian process gone (killed by the user, or ended with its own connection): the
// next heartbeat written to it fails, and the program goes on; it used to die of SIGPIPE.
TEST(LostPeerEndToEnd, TheProgramOutlivesItsGuardian) {
    const TemporaryDirectory home;
    std::string reason;
    auto server = XvfbServer::start(reason);
    ASSERT_TRUE(server) << reason;
    const auto log = home / "tessora.log";
    auto tessora = ChildProcess::start({TESSORA_PROGRAM, "--verbose"},
                                       {"DISPLAY=" + server->display(), "XDG_CONFIG_HOME=" + (home / "config").string(),
                                        "XDG_DATA_HOME=" + (home / "data").string(), "LANG=C.UTF-8"},
                                       {}, log.string());
    ASSERT_TRUE(tessora);
    ASSERT_TRUE(waitFor([&] { return contents(log).find("tessora[info] ready\n") != std::string::npos; }, 30));
    std::istringstream children(contents("/proc/" + std::to_string(tessora->pid()) + "/task/" +
                                         std::to_string(tessora->pid()) + "/children"));
    pid_t guardian = 0;
    ASSERT_TRUE(children >> guardian) << "the guardian runs";
    ::kill(guardian, SIGKILL);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    tessora->signal(SIGTERM);
    EXPECT_EQ(tessora->waitForExit(10), 0) << "tessora went on until it was told to quit\n" << contents(log);
}

INSTANTIATE_TEST_SUITE_P(LastActs, LostServerEndToEnd, ::testing::ValuesIn(lastActs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessora::test
