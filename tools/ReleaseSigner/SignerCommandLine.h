#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tessora {

// What tessora-release-sign was asked to do.
struct SignerCommandLine {
    enum class Action { keygen, manifest };

    Action action = Action::keygen;
    std::filesystem::path secretKeyFile;
    // The manifest's fields; the archive is the file they describe.
    std::string version;
    std::string url;
    std::optional<std::string> notes;
    std::filesystem::path archive;

    // None, with the reason written to errors, when the arguments make no sense.
    static std::optional<SignerCommandLine> parse(const std::vector<std::string>& arguments, std::ostream& errors);
    static const char* usage();
};

}  // namespace tessora
