/*
 * Runs the secure input monitor on the desktop's virtual time and checks what it polls, publishes
 * and logs. A counting wrapper sits between the monitor and the simulated service, so a test can
 * switch secure input and also see how often it was asked. Polls happen only while a test advances
 * the clock, apart from the one that start makes at once.
 */
#include "capture/SecureInputMonitor.h"

#include "platform/sim/SimDesktop.h"
#include "support/CaptureLogSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tessora {
namespace {

// The simulated system's secure input, counting how often it is asked.
class CountingSecureInput : public SecureInputService {
public:
    explicit CountingSecureInput(const SecureInputService& system) : system_(system) {}
    bool isEngaged() const override {
        ++queries;
        return system_.isEngaged();
    }

    mutable int queries = 0;

private:
    const SecureInputService& system_;
};

class SecureInputMonitorTest : public ::testing::Test {
protected:
    VirtualTime& time() { return desktop.time(); }
    std::vector<std::string> secureInputLines() {
        std::vector<std::string> lines;
        for (const auto& message : log.sink().messages()) {
            if (message.starts_with("secure input")) lines.push_back(message);
        }
        return lines;
    }

    // Members go in reverse order, so the monitor is destroyed first, while the clock and the
    // service it was given still exist.
    ScopedLogCapture log;
    SimDesktop desktop;
    CountingSecureInput secureInput{desktop.secureInput()};
    std::unique_ptr<SecureInputMonitor> monitor =
        std::make_unique<SecureInputMonitor>(secureInput, desktop.time(), desktop.time());
};

TEST_F(SecureInputMonitorTest, PollsAtStartAndEveryThreeSecondsAndPublishesChanges) {
    std::vector<bool> published;
    monitor->addActiveObserver([&](bool active) { published.push_back(active); });
    desktop.secureInput().engage();

    monitor->start();
    // A second start must add neither a timer nor a poll; the query total at the end would show an
    // extra one.
    monitor->start();
    EXPECT_TRUE(monitor->isActive()) << "polled at once";
    EXPECT_EQ(time().pendingTasks(), 1u) << "one timer, however often started";

    time().advance(3);
    desktop.secureInput().release();
    // The release at 3 s goes unnoticed until the poll at 6 s, which also sets the logged length:
    // 6 s is 0.1 min.
    time().advance(2.9);
    EXPECT_TRUE(monitor->isActive());
    time().advance(0.1);
    EXPECT_FALSE(monitor->isActive());
    time().advance(30);

    EXPECT_EQ(published, (std::vector<bool>{true, false}));
    EXPECT_EQ(secureInputLines(),
              (std::vector<std::string>{
                  "secure input engaged — keys pass untouched and nothing is edited until it ends",
                  "secure input released after 0.1 min — keys are read again"}));
    // One poll at 0 s, then one at each multiple of 3 s up to 36 s: 1 + 12 = 13.
    EXPECT_EQ(secureInput.queries, 13) << "one query a poll";
}

TEST_F(SecureInputMonitorTest, ReportsHowLongSecureInputWasEngaged) {
    monitor->start();
    time().advance(3);
    desktop.secureInput().engage();
    time().advance(3);
    time().advance(88);
    desktop.secureInput().release();
    // The poll at 6 s first saw the engagement and the poll at 96 s sees the release: 90 s is 1.5
    // min.
    time().advance(2);

    EXPECT_EQ(secureInputLines().back(), "secure input released after 1.5 min — keys are read again");
}

TEST_F(SecureInputMonitorTest, AMonitorThatIsGoneStopsPolling) {
    monitor->start();
    monitor.reset();
    EXPECT_EQ(time().pendingTasks(), 0u);
}

}  // namespace
}  // namespace tessora
