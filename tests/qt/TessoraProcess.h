#pragma once

#include "tests/x11/ChildProcess.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessora::test {

// The tessora program run as the user runs it, with its settings and data in a folder of
// its own and what it prints kept for the test.
class TessoraProcess {
public:
    // Starts the program with these arguments and extra environment entries.
    TessoraProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
    ~TessoraProcess();
    TessoraProcess(const TessoraProcess&) = delete;
    TessoraProcess& operator=(const TessoraProcess&) = delete;

    bool started() const { return process_.has_value(); }
    void signal(int number) { process_->signal(number); }
    // The exit status once it has ended by itself within the time.
    std::optional<int> waitForExit(double seconds = 20) { return process_->waitForExit(seconds); }
    // True once it logged that it has launched and loaded its judgement; false when it ended
    // or took too long.
    bool waitUntilReady(double seconds = 20);
    // True once what it printed on stderr contains the fragment; false as above.
    bool waitForLog(const std::string& fragment, double seconds = 20);

    // Its $XDG_DATA_HOME.
    std::filesystem::path dataHome() const { return folder_ / "data"; }
    std::string standardOutput() const { return read("stdout"); }
    std::string standardError() const { return read("stderr"); }

private:
    static std::optional<ChildProcess> launch(const std::filesystem::path& folder,
                                              const std::vector<std::string>& arguments,
                                              const std::vector<std::string>& environment);
    std::string read(const char* name) const;

    std::filesystem::path folder_;
    std::optional<ChildProcess> process_;
};

}  // namespace tessora::test
