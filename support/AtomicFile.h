#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// Whole-file reads and writes. A write goes to a temporary file in the same folder, is
// flushed to disk and renamed over the target, and the folder is flushed too, so after a
// crash or a power cut a reader sees the old file or the new one, never half of one or
// none. Missing parent folders are created. A symbolic link is written through: the file
// it leads to is replaced (keeping its mode), the link stays (dotfiles repositories).
class AtomicFile {
public:
    static bool write(const std::filesystem::path& path, std::string_view contents);
    // Removes the temporary files that writes of this path left when the process was
    // killed during them. Only for when no write of the path can be under way.
    static void removeLeftovers(const std::filesystem::path& path);
    static std::optional<std::string> read(const std::filesystem::path& path);
    // Every byte to an open file, through interrupted and partial writes.
    static bool writeAll(int descriptor, std::string_view contents);
};

}  // namespace tessora
