/*
 * Starts the program through a shell that redirects its output into files, and answers questions
 * about that output by reading the files again. Each instance owns a folder holding the two output
 * files and the program's settings and data, so runs do not see each other's state. The folder is
 * made before the launch and removed after the process object is gone.
 */
#include "tests/qt/TessoraProcess.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace tessora::test {

namespace {

// The process id separates test programs running at once and the counter separates instances
// within one: the second in process 4242 gets "tessora-test-4242-2". A folder left over from an
// earlier process with the same id is cleared first.
std::filesystem::path freshFolder() {
    static int made = 0;
    auto folder = std::filesystem::temp_directory_path() /
                  ("tessora-test-" + std::to_string(::getpid()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "config");
    std::filesystem::create_directories(folder / "data");
    return folder;
}

}  // namespace

TessoraProcess::TessoraProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
    : folder_(freshFolder()), process_(launch(folder_, arguments, environment)) {}

// A shell puts the output in files and makes way for the program, which keeps its pid.
std::optional<ChildProcess> TessoraProcess::launch(const std::filesystem::path& folder,
                                                   const std::vector<std::string>& arguments,
                                                   const std::vector<std::string>& environment) {
    // The word after the script becomes $0, here the program, and the rest become "$@", whose
    // quotes keep arguments with spaces whole.
    std::vector<std::string> command{"sh", "-c", "exec \"$0\" \"$@\" >\"$TESSORA_TEST_OUTPUT/stdout\" 2>\"$TESSORA_TEST_OUTPUT/stderr\"",
                                     TESSORA_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> fullEnvironment{"TESSORA_TEST_OUTPUT=" + folder.string(),
                                             "XDG_CONFIG_HOME=" + (folder / "config").string(),
                                             "XDG_DATA_HOME=" + (folder / "data").string()};
    fullEnvironment.insert(fullEnvironment.end(), environment.begin(), environment.end());
    return ChildProcess::start(command, fullEnvironment);
}

TessoraProcess::~TessoraProcess() {
    process_.reset();
    std::filesystem::remove_all(folder_);
}

bool TessoraProcess::waitUntilReady(double seconds) { return waitForLog("tessora[info] ready\n", seconds); }

bool TessoraProcess::waitForLog(const std::string& fragment, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (standardError().find(fragment) != std::string::npos) return true;
        // A status means it has exited, so waiting ends early; nullopt keeps the polling going.
        if (process_->waitForExit(0)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string TessoraProcess::read(const char* name) const {
    // Until the shell has created the file, this gives an empty string.
    std::ifstream file(folder_ / name);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace tessora::test
