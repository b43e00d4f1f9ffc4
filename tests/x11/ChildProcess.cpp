/*
 * Starts programs with posix_spawnp and follows each one until it is reaped. The flag ended_ ties
 * the methods together: it is set once waitpid has collected the child, or when the object has
 * been moved from, and from then on no signal is sent to that pid.
 */
#include "tests/x11/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace tessora::test {

namespace {

// The result points into the given strings and ends with the null that exec expects, so the
// strings must outlive it unchanged.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (std::string& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> all(extra);
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string current(*entry);
        const std::string name = current.substr(0, current.find('='));
        bool replaced = false;
        // Comparing with the "=" included keeps longer names apart: an extra LANG=C.UTF-8 replaces
        // an inherited LANG=en_US.UTF-8 but leaves LANGUAGE=en alone.
        for (const std::string& added : extra) replaced = replaced || added.rfind(name + "=", 0) == 0;
        if (!replaced) all.push_back(current);
    }
    return all;
}

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& arguments,
                                                const std::vector<std::string>& environment,
                                                const std::vector<int>& inheritedDescriptors,
                                                const std::string& outputFile) {
    std::vector<std::string> argv(arguments);
    std::vector<std::string> envp = environmentWith(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors stay open across exec unless marked otherwise; these are meant to.
    for (const int descriptor : inheritedDescriptors) posix_spawn_file_actions_adddup2(&actions, descriptor, descriptor);
    if (!outputFile.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        // Must follow the open above, so that errors share the file just put on standard output.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t pid = 0;
    // Needs at least one argument, the program name. The call returns its error number directly.
    const int failed = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers(argv).data(),
                                    pointers(envp).data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return std::nullopt;
    return ChildProcess(pid);
}

std::optional<int> ChildProcess::run(const std::vector<std::string>& arguments,
                                     const std::vector<std::string>& environment) {
    auto child = start(arguments, environment);
    if (!child) return std::nullopt;
    // After a minute this gives none, and the destructor then stops the child.
    return child->waitForExit(60);
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), ended_(other.ended_), status_(other.status_) {
    // Leaves the moved-from object nothing to stop, so its destructor cannot end the child that
    // now belongs to this one.
    other.ended_ = true;
}

ChildProcess::~ChildProcess() {
    if (ended_) return;
    signal(SIGTERM);
    // None also comes back when SIGTERM itself ended the child; ended_ is then set, so the two
    // calls below do nothing.
    if (!waitForExit(5)) {
        signal(SIGKILL);
        waitForExit(5);
    }
}

void ChildProcess::signal(int number) const {
    if (!ended_) ::kill(pid_, number);
}

std::optional<int> ChildProcess::waitForExit(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!ended_) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            ended_ = true;
            // A child ended by a signal leaves status_ empty, and later calls return the same
            // stored result.
            if (WIFEXITED(status)) status_ = WEXITSTATUS(status);
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

}  // namespace tessora::test
