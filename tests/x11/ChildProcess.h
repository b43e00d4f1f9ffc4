#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace tessora::test {

// A program the tests start, found on PATH, with extra environment entries; stopped
// (SIGTERM, then SIGKILL) when the object goes.
class ChildProcess {
public:
    // None when the program cannot be started. Its output and errors go to the file when
    // one is named.
    static std::optional<ChildProcess> start(const std::vector<std::string>& arguments,
                                             const std::vector<std::string>& environment = {},
                                             const std::vector<int>& inheritedDescriptors = {},
                                             const std::string& outputFile = {});
    // Starts the program and waits for it; its exit status, or none when it did not run
    // to an ordinary exit.
    static std::optional<int> run(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& environment = {});

    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ~ChildProcess();

    pid_t pid() const { return pid_; }
    void signal(int number) const;
    // The exit status once it has ended by itself within the time; none otherwise.
    std::optional<int> waitForExit(double seconds);

private:
    explicit ChildProcess(pid_t pid) : pid_(pid) {}

    pid_t pid_;
    bool ended_ = false;
    std::optional<int> status_;
};

}  // namespace tessora::test
