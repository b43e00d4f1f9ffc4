#pragma once

#include <filesystem>
#include <memory>

namespace tessora {

// A fresh private folder under the system's temporary directory, removed with everything
// in it when the object goes.
class TemporaryFolder {
public:
    // None when no folder could be made.
    static std::unique_ptr<TemporaryFolder> create();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace tessora
