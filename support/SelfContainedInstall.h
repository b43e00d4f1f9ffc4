#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tessora {

// A copy of the program in a folder tree of its own, <root>/bin/tessora beside its files in
// <root>/share/tessora, as a release archive unpacks or `cmake --install` lays it out. A
// binary in a build tree is none.
class SelfContainedInstall {
public:
    static std::optional<SelfContainedInstall> locate(const std::filesystem::path& executable);
    // The install of the running program, if it runs from one.
    static std::optional<SelfContainedInstall> running();
    // The running program's own file; empty when the system does not say.
    static std::filesystem::path runningExecutable();
    // The tree at root, taken as it is.
    explicit SelfContainedInstall(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path program() const { return root_ / "bin" / "tessora"; }
    std::filesystem::path resources() const { return root_ / "share" / "tessora"; }
    // The release the tree holds: the first line of share/tessora/version, "0" when the
    // file is missing or empty.
    std::string version() const;
    // Under /usr a copy belongs to the system's package manager, which alone updates it.
    bool isManagedBySystem() const;

private:
    std::filesystem::path root_;
};

}  // namespace tessora
