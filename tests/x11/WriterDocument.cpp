/*
 * Runs an office process with a profile in the given folder and reads its document through a named
 * pipe. start launches the office and then calls text until it first answers; each call of text
 * runs a Python script that connects by the pipe's name and whose output lands in a file.
 */
#include "tests/x11/WriterDocument.h"

#include "support/AtomicFile.h"

#include <unistd.h>

#include <chrono>
#include <thread>

namespace tessora::test {

namespace {

// The launcher: the office it starts asks it to start it again once it has made a new
// profile, and ends with it.
constexpr const char* officeProgram = "soffice";
constexpr auto startTime = std::chrono::seconds(90);

}  // namespace

std::optional<WriterDocument> WriterDocument::start(const std::vector<std::string>& environment,
                                                    const std::filesystem::path& folder, std::string& reason) {
    std::filesystem::create_directories(folder);
    // The process id and folder name keep the pipes of parallel runs, and of documents in
    // different folders, apart.
    const std::string pipe = "tessora-writer-" + std::to_string(getpid()) + "-" + folder.filename().string();
    auto office = ChildProcess::start({officeProgram, "--writer", "--norestore", "--nologo", "--nolockcheck",
                                       "-env:UserInstallation=file://" + (folder / "profile").string(),
                                       "--accept=pipe,name=" + pipe + ";urp;"},
                                      environment, {}, (folder / "office.log").string());
    if (!office) {
        reason = "LibreOffice cannot be started (is the package libreoffice-writer installed?)";
        return std::nullopt;
    }
    WriterDocument writer(std::move(*office), folder, pipe);
    const auto deadline = std::chrono::steady_clock::now() + startTime;
    // The deadline is looked at only after a failed read, which may itself wait up to 30 for the
    // script, so start can take longer than startTime.
    while (!writer.text()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            reason = "Writer showed no document (is the package python3-uno installed?): " +
                     AtomicFile::read(writer.log()).value_or("");
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return writer;
}

std::optional<std::string> WriterDocument::text() const {
    const auto answer = folder_ / "text.txt";
    // Removes the previous answer, so that a failed read cannot return old text.
    std::filesystem::remove(answer);
    auto reader = ChildProcess::start({"/usr/bin/python3", WRITER_TEXT_SCRIPT, pipe_}, {}, {}, answer.string());
    if (!reader || reader->waitForExit(30) != 0) return std::nullopt;
    return AtomicFile::read(answer);
}

}  // namespace tessora::test
