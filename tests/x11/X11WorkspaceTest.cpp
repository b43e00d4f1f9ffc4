#include "tests/x11/X11Fixture.h"
#include "platform/x11/X11Workspace.h"

#include "platform/x11/X11FocusTracker.h"
#include "platform/x11/X11SecureInput.h"
#include "tests/x11/TestWindow.h"

#include <unistd.h>

namespace tessora::test {
namespace {

// The backend's view of a desktop without a window manager, as the session wires it.
class X11WorkspaceTest : public X11Fixture {
protected:
    void SetUp() override {
        X11Fixture::SetUp();
        windows = std::make_unique<X11Windows>(*display);
        workspace = std::make_unique<X11Workspace>(*windows);
        secureInput = std::make_unique<X11SecureInput>(*workspace);
        workspace->setActivationObserver([this](const RunningApplication& app) { activations.push_back(app.id); });
        tracker = std::make_unique<X11FocusTracker>(
            *display, X11FocusTracker::Observer{[this](Window focus) { workspace->focusChanged(focus); },
                                                [this](bool grabbed) { secureInput->grabChanged(grabbed); }});
    }
    std::string front() const {
        const auto application = workspace->frontApplication();
        return application ? application->id : "";
    }

    std::unique_ptr<X11Windows> windows;
    std::unique_ptr<X11Workspace> workspace;
    std::unique_ptr<X11SecureInput> secureInput;
    // Declared after the workspace and secure input state, so it is destroyed before the two
    // objects its callbacks refer to.
    std::unique_ptr<X11FocusTracker> tracker;
    std::vector<std::string> activations;
};

TEST_F(X11WorkspaceTest, TheFocusedWindowsApplicationComesToTheFrontWithANotice) {
    TestWindow alpha(server->display(), "Alpha");
    TestWindow beta(server->display(), "Beta");
    alpha.focus();
    ASSERT_TRUE(pumpUntil([&] { return front() == "Alpha"; }));
    EXPECT_EQ(workspace->frontApplication()->pid, getpid()) << "the client behind the window";

    beta.focus(beta.child());
    ASSERT_TRUE(pumpUntil([&] { return front() == "Beta"; })) << "a child window belongs to its application";
    // Focus goes from Beta's child to Beta's own window here, which must add no second "Beta" to
    // the notices.
    beta.focus();
    alpha.focus();
    ASSERT_TRUE(pumpUntil([&] { return front() == "Alpha"; }));
    EXPECT_EQ(activations, (std::vector<std::string>{"Alpha", "Beta", "Alpha"})) << "moves inside one application are not activations";
}

TEST_F(X11WorkspaceTest, RunningApplicationsAndWindowOwnersComeFrontToBack) {
    TestWindow alpha(server->display(), "Alpha");
    TestWindow beta(server->display(), "Beta");
    // This window shares the first one's id and is created last, so it lies on top. Front to back
    // the windows are Alpha, Beta, Alpha, which must give two applications with Alpha first.
    TestWindow second(server->display(), "Alpha");
    const auto running = workspace->runningApplications();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].id, "Alpha");
    EXPECT_EQ(running[1].id, "Beta");
}

TEST_F(X11WorkspaceTest, AnotherClientsKeyboardGrabEngagesSecureInputUntilReleased) {
    TestWindow editor(server->display(), "Editor");
    TestWindow prompt(server->display(), "Prompt");
    editor.focus();
    ASSERT_TRUE(pumpUntil([&] { return front() == "Editor"; }));

    ASSERT_TRUE(prompt.grabKeyboard());
    EXPECT_TRUE(pumpUntil([&] { return secureInput->isEngaged(); }));
    prompt.ungrabKeyboard();
    EXPECT_TRUE(pumpUntil([&] { return !secureInput->isEngaged(); }));
}

TEST_F(X11WorkspaceTest, APopupMenuTakingTheKeyboardIsNoSecureInput) {
    TestWindow editor(server->display(), "Editor");
    editor.focus();
    ASSERT_TRUE(pumpUntil([&] { return front() == "Editor"; }));

    ASSERT_TRUE(editor.openPopupMenu());
    pumpUntil([] { return false; }, 0.3);
    EXPECT_FALSE(secureInput->isEngaged());
    editor.ungrabKeyboard();
}

}  // namespace
}  // namespace tessora::test
