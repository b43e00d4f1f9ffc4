/*
 * Checks what the simulated workspace tells a program about applications: which one is in front,
 * which are running, and when the front one changes. Clicks on an application drive the changes,
 * and the observer set by the fixture records each notice together with the state at that moment.
 * That way the tests can check the order, tap first, then the change of front, then the notice,
 * and not just the final result.
 */
#include "SimDesktopFixture.h"

#include <string>
#include <vector>

namespace tessora {
namespace {

// The default editor in front, a terminal and a mail client running behind it.
class SimWorkspaceTest : public SimDesktopFixture {
protected:
    SimWorkspaceTest() {
        desktop.launch({"org.example.Terminal", 777, "Terminal"});
        desktop.launch({"org.example.Mail", 900, "Mail Client"});
        // Adds one entry to each of the three lists, so the same index in all of them belongs to
        // the same notice. The front application and the tap's count are read inside the callback
        // because afterwards their values at that moment are gone.
        workspace.setActivationObserver([this](const RunningApplication& activated) {
            notices.push_back(activated);
            frontAtNotice.push_back(workspace.frontApplication()->id);
            tapSawAtNotice.push_back(seen.size());
        });
    }

    std::vector<std::string> noticedIDs() const {
        std::vector<std::string> ids;
        for (const auto& notice : notices) ids.push_back(notice.id);
        return ids;
    }

    // Refers into the base fixture's desktop, which is built before this member and destroyed
    // after it.
    SimWorkspace& workspace = desktop.workspace();
    std::vector<RunningApplication> notices;
    std::vector<std::string> frontAtNotice;
    std::vector<std::size_t> tapSawAtNotice;
};

TEST_F(SimWorkspaceTest, ShowsTheFrontAndTheRunningApplications) {
    EXPECT_EQ(workspace.frontApplication(), (RunningApplication{"org.example.Editor", 4242, "Editor"}));
    EXPECT_EQ(workspace.runningApplications(), (std::vector<RunningApplication>{
                                                   {"org.example.Editor", 4242, "Editor"},
                                                   {"org.example.Terminal", 777, "Terminal"},
                                                   {"org.example.Mail", 900, "Mail Client"},
                                               }));
    EXPECT_TRUE(notices.empty()) << "launching does not activate";
}

TEST_F(SimWorkspaceTest, AClickOnAnotherApplicationIsNoticedAfterItCameToTheFront) {
    installTap();
    ASSERT_TRUE(desktop.clickApplication("org.example.Terminal"));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], (RunningApplication{"org.example.Terminal", 777, "Terminal"}));
    EXPECT_EQ(frontAtNotice, std::vector<std::string>{"org.example.Terminal"});
    EXPECT_EQ(tapSawAtNotice, std::vector<std::size_t>{1}) << "the mouse-down went through the tap first";
    EXPECT_EQ(workspace.frontApplication()->id, "org.example.Terminal");

    // Clicking the application already in front succeeds, and clicking an unknown one fails;
    // neither changes the front, so the count stays at one.
    ASSERT_TRUE(desktop.clickApplication("org.example.Terminal"));
    EXPECT_FALSE(desktop.clickApplication("org.example.Missing"));
    EXPECT_EQ(notices.size(), 1u) << "no notice without a change of front application";

    ASSERT_TRUE(desktop.clickApplication("org.example.Editor"));
    EXPECT_EQ(noticedIDs(), (std::vector<std::string>{"org.example.Terminal", "org.example.Editor"}));
}

TEST_F(SimWorkspaceTest, AClickTheTapDropsStillActivates) {
    // Dropping keeps the mouse-down from the application, but coming to the front does not depend
    // on it.
    installTap([](KeyboardEvent&) { return TapVerdict::drop; });
    ASSERT_TRUE(desktop.clickApplication("org.example.Mail"));
    EXPECT_EQ(noticedIDs(), std::vector<std::string>{"org.example.Mail"});
}

TEST_F(SimWorkspaceTest, OnlyTheLatestObserverHearsNotices) {
    std::vector<std::string> second;
    workspace.setActivationObserver([&](const RunningApplication& activated) { second.push_back(activated.id); });
    desktop.clickApplication("org.example.Terminal");
    // An empty observer ends the notices: the editor does come to the front next, but nobody is
    // called, and second keeps its single entry.
    workspace.setActivationObserver({});
    desktop.clickApplication("org.example.Editor");
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(second, std::vector<std::string>{"org.example.Terminal"});
}

}  // namespace
}  // namespace tessora
