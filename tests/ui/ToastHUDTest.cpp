/*
 * Shows toasts on Qt's offscreen platform and checks their size, place, timing and window flags. A
 * test calls show, reads the starting state at once, and then runs the event loop for a time or
 * until a condition holds, because the fades advance only while the loop runs. Measured times come
 * from a real clock and are checked as lower bounds, which a slow machine can only exceed.
 */
#include "ui/ToastHUD.h"

#include "tests/qtloop/QtEventLoop.h"
#include "tests/ui/OffscreenApplication.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace tessora {
namespace {

namespace QtEventLoop = test::QtEventLoop;

class ToastHUDTest : public ::testing::Test {
protected:
    // Dereferences the toast's panel, which is null until the first message has been shown, so
    // call this only after that.
    QWidget& panel() const { return *toast_.panel(); }
    QString message() const { return panel().findChild<QLabel*>("message")->text(); }
    double opacity() const { return panel().windowOpacity(); }

    // Runs the event loop until the condition holds and tells how long it was since the
    // clock started.
    static double secondsUntil(const QElapsedTimer& clock, const std::function<bool()>& condition) {
        // A condition that never holds is recorded as a failure without ending the test, and the
        // elapsed time is still returned.
        EXPECT_TRUE(QtEventLoop::runUntil(condition));
        return clock.elapsed() / 1000.0;
    }

    ToastHUD toast_;
};

struct WidthCase {
    const char* name;
    std::string message;
    bool fitsTheText;  // wider than the least width
};

class ToastWidthTest : public ToastHUDTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ToastWidthTest, PanelIsTheTextWidthPlus44AtLeast140) {
    toast_.show(GetParam().message, "");
    const QLabel& label = *panel().findChild<QLabel*>("message");
    // Measured with the label's own font, so the expected width holds for whatever font the
    // machine provides.
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(label.text());

    // The 300 letters also expect the plain sum, so the panel is not cut down to the screen's
    // width.
    EXPECT_EQ(panel().width(), GetParam().fitsTheText ? textWidth + 44 : 140);
    EXPECT_GT(panel().width(), textWidth);
    EXPECT_EQ(panel().height(), 74);
}

INSTANTIATE_TEST_SUITE_P(Messages, ToastWidthTest,
                         ::testing::Values(WidthCase{"Short", "ok", false},
                                           WidthCase{"Long", "Learned “приветствие” and a few more words", true},
                                           WidthCase{"WiderThanTheScreen", std::string(300, 'W'), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToastHUDTest, SitsInTheMiddleOfTheScreen) {
    toast_.show("Learned “%1”", "мир");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The centers are whole pixels, and the limit counts both axes together, so one pixel off each
    // way still passes.
    const QPoint offset = panel().geometry().center() - screen.center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(ToastHUDTest, FadesInStaysAndFadesOut) {
    QElapsedTimer clock;
    clock.start();
    toast_.show("first", "");
    EXPECT_TRUE(panel().isVisible());
    // The loop has not run since show, so the fade has not taken its first step.
    EXPECT_EQ(opacity(), 0.0);

    QtEventLoop::runFor(0.4);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(opacity(), 1.0);

    // The clock started before show, so 0.85 s covers the fade-in as well as the time at full
    // opacity.
    EXPECT_GE(secondsUntil(clock, [&] { return opacity() < 1.0; }), 0.85);
    EXPECT_TRUE(panel().isVisible());
    EXPECT_GE(secondsUntil(clock, [&] { return !panel().isVisible(); }), 1.25);

    // A toast that has gone through its whole cycle must be usable again.
    toast_.show("again", "");
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(message(), "again");
}

struct ReplacementCase {
    const char* name;
    bool duringFadeOut;  // else half a second in, while the first message is fully shown
};

class ToastReplacementTest : public ToastHUDTest, public ::testing::WithParamInterface<ReplacementCase> {};

TEST_P(ToastReplacementTest, NewMessageReplacesTheOldAtOnceAndStaysItsOwnTime) {
    toast_.show("first", "");
    // Kept to prove that the second message reuses this widget and does not open another one over
    // it.
    QWidget* const first = toast_.panel();
    QtEventLoop::runFor(0.5);
    if (GetParam().duringFadeOut) {
        ASSERT_TRUE(QtEventLoop::runUntil([&] { return opacity() < 1.0; }));
    }

    QElapsedTimer clock;
    clock.start();
    toast_.show("second", "");
    EXPECT_EQ(toast_.panel(), first);
    EXPECT_EQ(message(), "second");
    // The fade starts over from zero even if the first message was fully opaque a moment ago.
    EXPECT_EQ(opacity(), 0.0);

    // The returned time is not needed, but the wait is: the opacity starts at 0, so without it the
    // next wait for less than 1 would end at once.
    secondsUntil(clock, [&] { return opacity() == 1.0; });
    EXPECT_GE(secondsUntil(clock, [&] { return opacity() < 1.0; }), 0.85);
    // Counted from the second show. A timer left over from the first message would hide the panel
    // too early and fail here.
    EXPECT_GE(secondsUntil(clock, [&] { return !panel().isVisible(); }), 1.25);
}

INSTANTIATE_TEST_SUITE_P(Moments, ToastReplacementTest,
                         ::testing::Values(ReplacementCase{"WhileShown", false},
                                           ReplacementCase{"WhileFadingOut", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToastHUDTest, MessageFromAnotherThreadWaitsForTheGuiThread) {
    // Joining first means show has returned in the other thread while this thread has not yet run
    // its loop, so a panel here would have been made on the wrong thread.
    std::thread([&] { toast_.show("Learned “%1”", "слово"); }).join();
    EXPECT_EQ(toast_.panel(), nullptr);

    // The pointer is tested first because panel() dereferences it, and it stays null until the
    // loop handles the request.
    EXPECT_TRUE(QtEventLoop::runUntil([&] { return toast_.panel() && panel().isVisible(); }));
    EXPECT_EQ(message(), QString::fromUtf8("Learned “слово”"));
}

// Clicks must reach the windows below and typing must stay where it was. The offscreen
// platform activates every window it shows, so what is left to see here is what the toast
// asks of the window system.
TEST_F(ToastHUDTest, AsksForNeitherFocusNorClicks) {
    toast_.show("Learned “%1”", "мир");
    // The window handle exists only once the widget has a native window, which showing the toast
    // creates.
    const Qt::WindowFlags flags = panel().windowHandle()->flags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTransparentForInput));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel().testAttribute(Qt::WA_ShowWithoutActivating));
}

}  // namespace
}  // namespace tessora
