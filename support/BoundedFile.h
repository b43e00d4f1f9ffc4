#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tessora {

// What reading a file the user may have replaced gave: its bytes, nothing because there is
// no file, or a refusal with its reason. Only regular files are read, never past a size
// limit, so a FIFO, a device or a runaway file cannot hang or exhaust the program.
struct BoundedRead {
    enum class Outcome { read, missing, refused };
    Outcome outcome = Outcome::missing;
    std::string bytes;   // when read
    std::string reason;  // when refused, for the log: "is not a regular file", …
};

class BoundedFile {
public:
    static BoundedRead read(const std::filesystem::path& path, std::size_t maximumBytes);
};

}  // namespace tessora
