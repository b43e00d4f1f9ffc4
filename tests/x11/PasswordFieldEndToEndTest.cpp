// The real `tessora` on a private X server with a session bus and the accessibility bus it
// starts, as a desktop has them: what a person types into the password fields of real GTK,
// Qt and Chromium windows and of zenity's password prompt stays as typed, while the text
// field beside each is corrected as ever.
#include <gtest/gtest.h>

#include "platform/KeyCodes.h"
#include "tests/support/FileContents.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/WaitFor.h"
#include "tests/x11/ChildProcess.h"
#include "tests/x11/DesktopSessionBus.h"
#include "tests/x11/TestTypist.h"
#include "tests/x11/TopLevelWindows.h"
#include "tests/x11/XvfbServer.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

namespace tessora::test {
namespace {

// Long enough for a correction to have reached the field, had one been made.
void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(700)); }

// The two fields of a sign-in form as the form reports them.
struct Fields {
    std::string text;
    std::string password;
    bool operator==(const Fields&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Fields& fields) {
    return out << '"' << fields.text << "\" / \"" << fields.password << '"';
}

class PasswordFieldEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string reason;
        server = XvfbServer::start(reason);
        if (!server) FAIL() << reason;
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        ASSERT_TRUE(server);
        ASSERT_TRUE(server->setKeymap("us,ru", "grp:alt_shift_toggle"));
        display = XOpenDisplay(server->display().c_str());
        ASSERT_NE(display, nullptr);
        XkbLockGroup(display, XkbUseCoreKbd, 0);
        XSync(display, False);
        std::filesystem::create_directories(home / "runtime");
        std::filesystem::permissions(home / "runtime", std::filesystem::perms::owner_all);
        typist = std::make_unique<TestTypist>(server->display());
        bus = DesktopSessionBus::start(desktopEnvironment());
        ASSERT_TRUE(bus) << "dbus-daemon cannot be started";
    }
    void TearDown() override {
        if (HasFailure() && !log.empty()) std::cerr << "tessora's log:\n" << contents(log);
        tessora.reset();
        application.reset();
        bus.reset();
        typist.reset();
        if (display != nullptr) XCloseDisplay(display);
    }

    // What a desktop gives its programs and its session bus alike; the bus starts the
    // accessibility bus and the settings store with it when they are first asked for.
    std::vector<std::string> desktopEnvironment() const {
        return {"DISPLAY=" + server->display(), "HOME=" + home.path().string(),
                "XDG_CONFIG_HOME=" + (home / "config").string(), "XDG_DATA_HOME=" + (home / "data").string(),
                "XDG_RUNTIME_DIR=" + (home / "runtime").string(), "LANG=C.UTF-8"};
    }
    std::vector<std::string> environment() const {
        auto entries = desktopEnvironment();
        entries.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->address());
        return entries;
    }

    void startTessora() {
        startTessora(environment());
        ASSERT_TRUE(waitFor([&] { return logShows("accessibility bus: watching"); }, 10)) << "the accessibility bus";
    }
    void startTessora(const std::vector<std::string>& environment) {
        log = home / "tessora.log";
        auto started = ChildProcess::start({TESSORA_PROGRAM, "--verbose"}, environment, {}, log.string());
        ASSERT_TRUE(started);
        tessora.emplace(std::move(*started));
        ASSERT_TRUE(waitFor([&] { return logShows("tessora[info] ready\n"); }, 20)) << contents(log);
        ASSERT_TRUE(waitFor([&] { return logShows("x11: grabbed keyboard"); }, 20)) << "the keyboard is grabbed";
    }
    bool logShows(const std::string& line) const { return contents(log).find(line) != std::string::npos; }

    // The desktop's accessibility switch, which screen readers turn on and Qt and Chromium
    // wait for before they describe their fields.
    std::optional<bool> accessibilityIsOn() const {
        const auto answer = bus->send({"--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Get",
                                       "string:org.a11y.Status", "string:IsEnabled"});
        if (!answer) return std::nullopt;
        return answer->find("boolean true") != std::string::npos;
    }
    void turnAccessibilityOn() const {
        ASSERT_TRUE(bus->send({"--dest=org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                               "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"}));
        ASSERT_EQ(accessibilityIsOn(), true);
    }

    void startApplication(const std::vector<std::string>& arguments, const std::string& output) {
        auto started = ChildProcess::start(arguments, environment(), {}, output);
        ASSERT_TRUE(started);
        application.emplace(std::move(*started));
    }
    // A form that writes its two fields, one a line, to the report file.
    void startReportingForm(const std::vector<std::string>& arguments) {
        report = home / "fields.txt";
        startApplication(arguments, (home / "application.log").string());
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(report); }, 20)) << contents(home / "application.log");
    }
    Fields reportedFields() const {
        std::istringstream lines(contents(report));
        Fields fields;
        std::getline(lines, fields.text);
        std::getline(lines, fields.password);
        return fields;
    }
    // Chromium logs what its page's console says: the last fields[TEXT|PASSWORD] line.
    Fields loggedFields() const {
        const std::string text = contents(home / "application.log");
        const auto start = text.rfind("\"fields[");
        if (start == std::string::npos) return {};
        const auto bar = text.find('|', start);
        const auto end = text.find("]\"", start);
        if (bar == std::string::npos || end == std::string::npos || bar > end) return {};
        return {text.substr(start + 8, bar - start - 8), text.substr(bar + 1, end - bar - 1)};
    }

    bool focusWindowOfClass(const std::string& windowClass) {
        const Window found = viewableWindowOfClass(display, windowClass);
        if (found == None) return false;
        XSetInputFocus(display, found, RevertToParent, CurrentTime);
        XSync(display, False);
        return true;
    }

    // The form's round: a word in the text field, the password typed on US keys as it is
    // in the other layout, then the Alt tap that converts a last word, both left as typed;
    // back in the text field a word in the wrong layout is corrected as ever.
    void typeIntoForm(const std::function<Fields()>& fields) {
        typist->typeUsKeys("hello ");
        ASSERT_TRUE(waitFor([&] { return fields() == Fields{"hello ", ""}; })) << fields();
        typist->tap(KeyCode::tab);
        typist->typeUsKeys("gfhjkm");
        settle();
        typist->tap(KeyCode::leftAlt);
        settle();
        typist->typeUsKeys(" ");
        settle();
        EXPECT_EQ(fields(), (Fields{"hello ", "gfhjkm "}));
        typist->press(KeyCode::leftShift);
        typist->tap(KeyCode::tab);
        typist->release(KeyCode::leftShift);
        // Focused by Tab, a field selects its text; End puts the caret after it.
        typist->tap(KeyCode::end);
        typist->typeUsKeys("ghbdtn ");
        EXPECT_TRUE(waitFor([&] { return fields() == Fields{"hello привет ", "gfhjkm "}; })) << fields();
    }

    static std::unique_ptr<XvfbServer> server;
    TemporaryDirectory home;
    Display* display = nullptr;
    std::unique_ptr<TestTypist> typist;
    std::unique_ptr<DesktopSessionBus> bus;
    std::optional<ChildProcess> application;
    std::optional<ChildProcess> tessora;
    std::filesystem::path report;
    std::filesystem::path log;
};

std::unique_ptr<XvfbServer> PasswordFieldEndToEnd::server;

TEST_F(PasswordFieldEndToEnd, Gtk3PasswordEntryIsLeftAsTyped) {
    startTessora();
    startReportingForm({"/usr/bin/python3", PASSWORD_FIELDS_GTK, (home / "fields.txt").string()});
    typeIntoForm([&] { return reportedFields(); });
}

// GTK describes its fields whatever the desktop's switch says.
TEST_F(PasswordFieldEndToEnd, TheDesktopsAccessibilityIsLeftAsTheUserHasIt) {
    ASSERT_EQ(accessibilityIsOn(), false);
    startTessora();
    startReportingForm({"/usr/bin/python3", PASSWORD_FIELDS_GTK, (home / "fields.txt").string()});
    typeIntoForm([&] { return reportedFields(); });
    EXPECT_EQ(accessibilityIsOn(), false);
}

TEST_F(PasswordFieldEndToEnd, QtPasswordLineEditIsLeftAsTypedWithTheDesktopsAccessibilityOn) {
    turnAccessibilityOn();
    startTessora();
    startReportingForm({PASSWORD_FIELDS_QT, (home / "fields.txt").string()});
    typeIntoForm([&] { return reportedFields(); });
}

TEST_F(PasswordFieldEndToEnd, ChromiumPasswordInputIsLeftAsTypedWithTheDesktopsAccessibilityOn) {
    turnAccessibilityOn();
    startTessora();
    // Chromium describes a page on the accessibility bus only with its renderer's
    // accessibility on, as a screen reader has it turned on.
    startApplication({"chromium", "--no-sandbox", "--no-first-run", "--no-default-browser-check", "--password-store=basic",
                      "--user-data-dir=" + (home / "chromium").string(), "--enable-logging=stderr",
                      "--force-renderer-accessibility", "file://" PASSWORD_FIELDS_PAGE},
                     (home / "application.log").string());
    ASSERT_TRUE(waitFor([&] { return focusWindowOfClass("Chromium"); }, 30)) << "a Chromium window";
    // Time for the page to load; then its text input takes keys.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    typist->typeUsKeys("a");
    ASSERT_TRUE(waitFor([&] { return loggedFields() == Fields{"a", ""}; }, 10)) << contents(home / "application.log");
    typist->tap(KeyCode::backspace);
    ASSERT_TRUE(waitFor([&] { return loggedFields() == Fields{}; }));
    typeIntoForm([&] { return loggedFields(); });
}

TEST_F(PasswordFieldEndToEnd, ZenityPasswordPromptGetsThePasswordAsTyped) {
    startTessora();
    const auto answer = home / "answer.txt";
    startApplication({"sh", "-c", "zenity --password 2>/dev/null > " + answer.string()}, (home / "application.log").string());
    ASSERT_TRUE(waitFor([&] { return focusWindowOfClass("Zenity"); }, 20)) << "a zenity window";
    settle();
    // The field takes the focus as the dialog opens, which its accessibility bridge may tell
    // nobody of: it learns who listens only a moment later. The person steps out of the field
    // and back, as a click into it would do.
    typist->tap(KeyCode::tab);
    typist->press(KeyCode::leftShift);
    typist->tap(KeyCode::tab);
    typist->release(KeyCode::leftShift);
    settle();
    typist->typeUsKeys("gfhjkm ");
    settle();
    typist->tap(KeyCode::enter);
    ASSERT_EQ(application->waitForExit(10), 0);
    EXPECT_EQ(contents(answer), "gfhjkm \n");
}

// Password fields cannot be told apart then; the user hears why once, and typing goes on.
TEST_F(PasswordFieldEndToEnd, WithoutAnAccessibilityBusTheLogSaysSoOnce) {
    auto entries = desktopEnvironment();
    entries.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (home / "no-bus").string());
    startTessora(entries);
    startReportingForm({PASSWORD_FIELDS_QT, (home / "fields.txt").string()});
    typist->typeUsKeys("ghbdtn ");
    EXPECT_TRUE(waitFor([&] { return reportedFields() == Fields{"привет ", ""}; })) << reportedFields();
    const std::string text = contents(log);
    const auto first = text.find("no accessibility bus");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("no accessibility bus", first + 1), std::string::npos) << text;
}

}  // namespace
}  // namespace tessora::test
