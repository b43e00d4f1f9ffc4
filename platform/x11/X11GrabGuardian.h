#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace tessora {

// Keeps the keyboard working when the program stops answering. The program holds the
// keyboards grabbed, so while its loop is stuck or the process is stopped (SIGSTOP, a
// debugger) no key reaches any application. A small process of its own, with its own
// connection, hears a heartbeat from the loop; after a second of silence it has the server
// close the program's connection, which lets go of every grab at once, and types every key
// meanwhile itself (X11KeyRelay), none lost, until the program, when it runs again, finds
// its connection gone and starts afresh.
class X11GrabGuardian {
public:
    static constexpr int silenceMilliseconds = 1000;

    // Forks the guardian over the connection that holds the grabs; none when it cannot.
    // Call before any thread starts.
    static std::unique_ptr<X11GrabGuardian> start(Display* display);
    ~X11GrabGuardian();
    X11GrabGuardian(const X11GrabGuardian&) = delete;
    X11GrabGuardian& operator=(const X11GrabGuardian&) = delete;

    // From the program's loop: it is alive. Never blocks.
    void heartbeat();

private:
    explicit X11GrabGuardian(int pipe) : pipe_(pipe) {}

    int pipe_;
};

}  // namespace tessora
