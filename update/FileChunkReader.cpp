/*
 * Reads a file through a single 64 KiB buffer that the next read overwrites, so a consumer must
 * copy what it wants to keep.
 */
#include "update/FileChunkReader.h"

#include <array>
#include <cstdio>
#include <memory>

namespace tessora {

namespace {

constexpr std::size_t chunkSize = 64 * 1024;

}  // namespace

bool FileChunkReader::read(const std::filesystem::path& path, const Consumer& consume) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    std::array<unsigned char, chunkSize> buffer;
    while (true) {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (count > 0) consume(std::span(buffer.data(), count));
        // A file of exactly 64 KiB takes a second read, of 0 bytes, to meet its end.
        if (count < buffer.size()) return std::feof(file.get()) && !std::ferror(file.get());
    }
}

}  // namespace tessora
