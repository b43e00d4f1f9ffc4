#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// Whole-file reads and writes. A write goes to a temporary file in the same folder, is
// flushed to disk and renamed over the target, so a reader sees the old file or the new
// one, never half of one. Missing parent folders are created.
class AtomicFile {
public:
    static bool write(const std::filesystem::path& path, std::string_view contents);
    static std::optional<std::string> read(const std::filesystem::path& path);
    // Every byte to an open file, through interrupted and partial writes.
    static bool writeAll(int descriptor, std::string_view contents);
};

}  // namespace tessora
