#include "platform/x11/X11GrabGuardian.h"

#include "platform/x11/X11KeyRelay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <optional>

namespace tessora {

namespace {

// The guardian's whole life: heartbeats keep it quiet, silence after the first closes the
// program's connection once, which ends its grabs, and from then on the guardian types the
// keys for the program; the end of the pipe (the program gone, or starting again) ends it.
[[noreturn]] void guard(int pipe, const std::string& displayName, XID programResource) {
    // Dies with the program, whatever way the program ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Display* display = XOpenDisplay(displayName.c_str());
    std::optional<X11KeyRelay> relay;
    bool heard = false;  // the loop runs only once start-up is over
    char beats[64];
    while (true) {
        pollfd waits[2]{{pipe, POLLIN, 0}, {relay ? ConnectionNumber(display) : -1, POLLIN, 0}};
        const int ready = poll(waits, 2, X11GrabGuardian::silenceMilliseconds);
        if (waits[1].revents != 0) relay->relayPending();
        if (waits[0].revents != 0) {
            if (read(pipe, beats, sizeof beats) <= 0) break;
            heard = true;
            continue;
        }
        if (ready == 0 && heard && !relay && display != nullptr) {
            relay.emplace(display);
            relay->takeOver();
            XKillClient(display, programResource);
            XSync(display, False);
            relay->relayPending();
        }
    }
    if (relay) relay->handBack();
    if (display != nullptr) XCloseDisplay(display);
    _exit(0);
}

}  // namespace

std::unique_ptr<X11GrabGuardian> X11GrabGuardian::start(Display* display) {
    const std::string displayName = DisplayString(display);
    // A resource of the program's connection names that connection to the server.
    XSetWindowAttributes none{};
    const Window marker =
        XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, InputOnly, CopyFromParent, 0, &none);
    XSync(display, False);
    int ends[2];
    if (marker == None || pipe2(ends, O_CLOEXEC) != 0) return nullptr;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        return nullptr;
    }
    if (child == 0) {
        // The program's connection must end when the program does, not when this does.
        close(ConnectionNumber(display));
        close(ends[1]);
        guard(ends[0], displayName, marker);
    }
    close(ends[0]);
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
    return std::unique_ptr<X11GrabGuardian>(new X11GrabGuardian(ends[1]));
}

X11GrabGuardian::~X11GrabGuardian() { close(pipe_); }

void X11GrabGuardian::heartbeat() {
    const char beat = 1;
    [[maybe_unused]] const auto written = write(pipe_, &beat, 1);
}

}  // namespace tessora
