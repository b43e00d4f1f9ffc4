/*
 * Checks the monitor that polls whether some process holds secure input, the state in which no
 * event tap receives keystrokes. The tests engage and release the simulated secure input, advance
 * virtual time past the polls, and compare the published states and the log lines. Because the
 * state is only sampled, a change shows at the next poll, and durations run from poll to poll. The
 * workspace fake supplies the names by which a holder is described.
 */
#include "capture/SecureInputMonitor.h"

#include "platform/sim/SimDesktop.h"
#include "support/CaptureLogSink.h"
#include "tests/pipeline/FakeWorkspace.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessora {
namespace {

// The simulated system's secure input, counting how often it is asked, and able to keep
// the holder to itself as the system does when it cannot tell.
class CountingSecureInput : public SecureInputService {
public:
    // Keeps only a reference, so the simulated system has to outlive this object.
    explicit CountingSecureInput(const SecureInputService& system) : system_(system) {}
    bool isEngaged() const override {
        // Counting inside a const method is why queries is mutable.
        ++queries;
        return system_.isEngaged();
    }
    std::optional<std::int64_t> holderPid() const override {
        return hidesHolder ? std::nullopt : system_.holderPid();
    }

    mutable int queries = 0;
    bool hidesHolder = false;

private:
    const SecureInputService& system_;
};

class SecureInputMonitorTest : public ::testing::Test {
protected:
    VirtualTime& time() { return desktop.time(); }
    // Keeps only the lines about secure input, so messages from elsewhere in the simulation do not
    // disturb the comparisons.
    std::vector<std::string> secureInputLines() {
        std::vector<std::string> lines;
        for (const auto& message : log.sink().messages()) {
            if (message.starts_with("secure input")) lines.push_back(message);
        }
        return lines;
    }

    ScopedLogCapture log;
    SimDesktop desktop;
    CountingSecureInput secureInput{desktop.secureInput()};
    FakeWorkspace workspace;
    // Declared last, so it is destroyed first, while the services and the clock it refers to still
    // exist. It is a pointer so that a test can end it early.
    std::unique_ptr<SecureInputMonitor> monitor =
        std::make_unique<SecureInputMonitor>(secureInput, workspace, desktop.time(), desktop.time());
};

TEST_F(SecureInputMonitorTest, PollsAtStartAndEveryThreeSecondsAndPublishesChanges) {
    std::vector<bool> published;
    monitor->addActiveObserver([&](bool active) { published.push_back(active); });
    workspace.running = {{"org.example.Terminal", 77, "Terminal"}};
    desktop.secureInput().engage(77);

    monitor->start();
    // Must neither poll again nor add a timer; the counts at 744 and 759 would both show it.
    monitor->start();
    EXPECT_TRUE(monitor->isActive()) << "polled at once";
    EXPECT_EQ(time().pendingTasks(), 1u) << "one timer, however often started";

    time().advance(3);
    desktop.secureInput().release();
    // The release came right after the poll at 3 seconds. At 5.9 the monitor still holds the old
    // state, and the poll at 6 notices the change.
    time().advance(2.9);
    EXPECT_TRUE(monitor->isActive());
    time().advance(0.1);
    EXPECT_FALSE(monitor->isActive());
    time().advance(30);

    // Many polls ran, but only the two changes are published.
    EXPECT_EQ(published, (std::vector<bool>{true, false}));
    EXPECT_EQ(secureInputLines(),
              (std::vector<std::string>{
                  "secure input engaged by Terminal (pid 77) — no event tap receives keystrokes until it lets go",
                  "secure input released after 0.1 min — keystrokes are visible again"}));
    // The clock ends at 36 seconds: one poll at the start and twelve timed ones make 13.
    EXPECT_EQ(secureInput.queries, 13) << "one query a poll";
}

TEST_F(SecureInputMonitorTest, ReportsHowLongSecureInputWasEngaged) {
    monitor->start();
    time().advance(3);
    // Engaged just after the poll at 3 seconds, so it is first seen at 6. The release at 94 is
    // seen at 96, and those 90 seconds are the 1.5 minutes in the log.
    desktop.secureInput().engage(4242);
    time().advance(3);
    time().advance(88);
    desktop.secureInput().release();
    time().advance(2);

    EXPECT_EQ(secureInputLines().back(), "secure input released after 1.5 min — keystrokes are visible again");
}

TEST_F(SecureInputMonitorTest, NamesTheHolderAsBestItCan) {
    struct Holder {
        const char* name;
        std::vector<RunningApplication> running;
        std::map<std::int64_t, std::string> executables;
        bool hidden;
        std::string described;
    };
    // The rows follow the order of preference: an application's name, then its id, then the pid in
    // place of both. Without a matching application the executable's name is used, and without
    // that the bare pid. An application's name wins even when an executable name is known.
    const std::vector<Holder> holders = {
        {"an application", {{"org.example.Other", 5, "Other"}, {"org.keepassxc.KeePassXC", 77, "KeePassXC"}},
         {{77, "keepassxc"}}, false, "KeePassXC (pid 77)"},
        {"an application without a name", {{"org.keepassxc.KeePassXC", 77, ""}}, {}, false,
         "org.keepassxc.KeePassXC (pid 77)"},
        {"an application without name or id", {{"", 77, ""}}, {}, false, "pid 77 (pid 77)"},
        {"a command-line tool", {{"org.example.Other", 5, "Other"}}, {{77, "sudo"}}, false, "sudo (pid 77)"},
        {"a process the system does not name", {}, {{77, ""}}, false, "pid 77"},
        {"a process that is gone", {}, {}, false, "pid 77"},
        {"no holder the system can tell", {}, {}, true, "unidentified"},
    };
    for (const auto& holder : holders) {
        SCOPED_TRACE(holder.name);
        log.sink().clear();
        workspace.running = holder.running;
        workspace.executables = holder.executables;
        secureInput.hidesHolder = holder.hidden;
        desktop.secureInput().engage(77);
        // A new monitor for each row starts without a known state, so it reports the holder
        // although secure input was never released in between. The fixture's own monitor is not
        // started here and adds no lines.
        SecureInputMonitor fresh(secureInput, workspace, desktop.time(), desktop.time());

        fresh.start();

        ASSERT_EQ(secureInputLines().size(), 1u);
        EXPECT_EQ(secureInputLines()[0], "secure input engaged by " + holder.described +
                                             " — no event tap receives keystrokes until it lets go");
    }
}

TEST_F(SecureInputMonitorTest, AMonitorThatIsGoneStopsPolling) {
    monitor->start();
    monitor.reset();
    // The timer must go together with the monitor, or a later poll would run on a destroyed
    // object.
    EXPECT_EQ(time().pendingTasks(), 0u);
}

}  // namespace
}  // namespace tessora
