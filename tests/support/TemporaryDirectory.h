/*
 * Makes a uniquely named folder when constructed, hands out paths inside it and deletes the tree
 * when destroyed.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tessora::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessora-test-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a writable buffer.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("could not make a temporary folder");
        path_ = pattern;
    }
    ~TemporaryDirectory() {
        // Reports a failed removal here instead of throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the same folder twice.
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

}  // namespace tessora::test
