// Qt's headers go before Xlib's, whose macros (Bool, Status) break them.
#include <QApplication>
#include <QTimer>

#include "app/AddonFace.h"
#include "app/AddonLink.h"
#include "app/BackendChoice.h"
#include "app/BackendWatch.h"
#include "app/DaemonOptions.h"
#include "app/FullProgram.h"
#include "app/ProgramVersion.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "platform/x11/X11GrabGuardian.h"
#include "support/Logger.h"
#include "support/StderrLogSink.h"
#include "support/StoreWriter.h"
#include "ui/InputMethodHintWindow.h"
#include "ui/TranslationLoader.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tessora::DaemonOptions;

int fail(const std::string& message, int status = 1) {
    std::fprintf(stderr, "tessora: %s\n", message.c_str());
    return status;
}

char** programArguments = nullptr;

// The loop ended because another part of Tessora should watch the keys now.
constexpr int restartStatus = 75;

// Starts afresh as the same process, which then chooses the part that watches the keys
// again. After everything was taken down: the keyboards are let go and the files written.
int startAgain() {
    std::fputs("tessora: the input method framework came or went; starting again\n", stderr);
    execv("/proc/self/exe", programArguments);
    return fail("cannot start again");
}

// The guardian closed the connection while the program was stuck: it starts afresh, as
// the same process, and takes the keyboards again. When the server itself is gone there
// is nothing to start again on (and a later server may take its display's name).
// Either way the process ends here without unwinding, so the stores write what they hold
// first: a word learned a moment before the server ended is kept.
int restartOnLostDisplay(Display* lost) {
    tessora::StoreWriter::flushAll();
    Display* server = XOpenDisplay(DisplayString(lost));
    if (server == nullptr) {
        std::fputs("tessora: the X server went away\n", stderr);
        std::_Exit(1);
    }
    XCloseDisplay(server);
    std::fputs("tessora: the X connection was closed while the program did not answer; starting again\n", stderr);
    execv("/proc/self/exe", programArguments);
    std::_Exit(1);
}

// A write to a peer that is gone (the X server, the grab guardian) fails with an error the
// caller handles, instead of ending the process before it has written its files. A handler
// rather than SIG_IGN, so that the programs it starts get the default back.
void ignoreBrokenPipes() {
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

// Until the window is closed, or the addon comes and the program starts again as its face.
int showInputMethodHint() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    tessora::InputMethodHintWindow window(QString::fromLocal8Bit(desktop != nullptr ? desktop : ""));
    window.show();
    QApplication::setQuitOnLastWindowClosed(true);
    const tessora::BackendWatch watch(tessora::BackendChoice::Watcher::nobody, [] { QApplication::exit(restartStatus); });
    return QApplication::exec();
}

// The addon watches the keys only where applications type through its framework; an
// fcitx5 that merely runs leaves the keyboard to the program.
tessora::BackendChoice chooseBackend() {
    const auto serving = tessora::AddonLink::ask();
    return tessora::BackendChoice::from(tessora::BackendChoice::sessionFacts(serving.has_value(), serving.value_or(false)));
}

// The addon's face where the addon watches the keys and still answers, else the whole program.
std::unique_ptr<tessora::RunningProgram> startProgram(std::unique_ptr<tessora::X11Display> display,
                                                      const tessora::BackendChoice& backend) {
    auto addon = backend.watcher() == tessora::BackendChoice::Watcher::addon ? tessora::AddonLink::find() : nullptr;
    if (addon) return std::make_unique<tessora::AddonFace>(std::move(display), std::move(addon), backend);
    return std::make_unique<tessora::FullProgram>(std::move(display), backend);
}

// Until Quit, SIGINT or SIGTERM; the keyboards are given back on the way out.
int watchTheKeyboard(const DaemonOptions& options, int argc, char** argv) {
    tessora::logger().addSink(std::make_shared<tessora::StderrLogSink>());
    tessora::logger().setMinimumLevel(options.verbose ? tessora::LogLevel::debug : tessora::LogLevel::info);
    ignoreBrokenPipes();
    std::string error;
    // Before Qt: its X platform ends the process when it finds no display.
    auto display = tessora::X11Display::open({}, error);
    if (!display) return fail(error);
    if (options.action == DaemonOptions::Action::probe) return 0;
    if (tessora::SingleInstance::handToRunning(options.openSettings)) {
        std::fputs(options.openSettings ? "tessora: already running; its settings are opened\n"
                                        : "tessora: already running\n",
                   stderr);
        return 0;
    }
    programArguments = argv;
    auto guardian = tessora::X11GrabGuardian::start(display->xlib());
    QApplication application(argc, argv);
    // After Qt, which sets a handler of its own for every Xlib connection.
    XSetIOErrorHandler(restartOnLostDisplay);
    QApplication::setApplicationName(QStringLiteral("Tessora"));
    // The menu entry that stands for the program, for those who ask Qt for it; on X the
    // windows' class is the application's name, Tessora, as the entry's StartupWMClass says.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.tessora.app"));
    QApplication::setApplicationVersion(QString::fromStdString(tessora::ProgramVersion::current()));
    // The tray is the program's face: closing a window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    tessora::TranslationLoader translation;
    translation.install(QLocale::system());
    const auto backend = chooseBackend();
    tessora::logger().info("{}", backend.explanation().toStdString());
    if (backend.watcher() == tessora::BackendChoice::Watcher::nobody) {
        // Nothing is grabbed, and no heartbeat would keep the guardian from closing the window.
        guardian.reset();
        return showInputMethodHint();
    }
    const tessora::TerminationSignals terminations([] { QApplication::quit(); });
    const auto program = startProgram(std::move(display), backend);
    const tessora::BackendWatch watch(backend.watcher(), [] { QApplication::exit(restartStatus); });
    QTimer heartbeat;
    const auto beat = [&guardian] {
        if (guardian) guardian->heartbeat();
    };
    QObject::connect(&heartbeat, &QTimer::timeout, beat);
    heartbeat.start(tessora::X11GrabGuardian::silenceMilliseconds / 4);
    QTimer::singleShot(0, beat);
    tessora::SingleInstance instance;
    instance.listen([&program] { program->openSettings(); });
    if (options.openSettings) program->openSettings();
    const int status = QApplication::exec();
    tessora::logger().info("stopping");
    // The loop has ended, so there is nothing stuck to guard, and the way out may take
    // longer than the guardian waits (it finishes a dictionary still loading): a guardian
    // left running would close the connection and have the program start again.
    heartbeat.stop();
    guardian.reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = DaemonOptions::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) return fail(error + " (tessora --help lists the options)", 2);
    if (options->action == DaemonOptions::Action::help) {
        std::fputs(DaemonOptions::helpText().c_str(), stdout);
        return 0;
    }
    if (options->action == DaemonOptions::Action::version) {
        std::printf("tessora %s\n", tessora::ProgramVersion::current().c_str());
        return 0;
    }
    const int status = watchTheKeyboard(*options, argc, argv);
    return status == restartStatus ? startAgain() : status;
}
