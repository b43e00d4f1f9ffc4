#pragma once

#include <filesystem>
#include <functional>
#include <span>

namespace tessora {

// Hands a file's bytes over in bounded chunks, so archives of tens of megabytes are never
// held in memory whole.
class FileChunkReader {
public:
    using Consumer = std::function<void(std::span<const unsigned char> chunk)>;

    // False when the file cannot be opened or a read fails part-way; the consumer may then
    // have seen some of the chunks.
    static bool read(const std::filesystem::path& path, const Consumer& consume);
};

}  // namespace tessora
