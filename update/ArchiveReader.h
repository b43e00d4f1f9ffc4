#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

struct archive;
struct archive_entry;

namespace tessora {

// A piece of an entry's data and where in the entry it goes.
struct ArchiveDataBlock {
    const void* bytes = nullptr;
    std::size_t size = 0;
    std::int64_t offset = 0;
};

// A release archive read entry by entry: a tar archive, compressed with gzip or zstd or not at all,
// told apart by its content rather than its name.
class ArchiveReader {
public:
    // A file that cannot be opened shows as a failure at once.
    explicit ArchiveReader(const std::filesystem::path& file);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    // The next entry's header, valid until the next call; null at the end of the archive and on a
    // failure.
    archive_entry* nextEntry();
    // The current entry's next piece of data; none at the end of the entry and on a failure.
    std::optional<ArchiveDataBlock> nextBlock();
    // Passes over the current entry's data. Compressed data is still decompressed on the way, so a
    // damaged or cut-off archive fails here or at the next entry.
    bool skipData();

    // Why reading stopped; empty while nothing went wrong.
    const std::string& error() const { return error_; }

private:
    bool succeeded(int status);

    archive* archive_;
    std::string error_;
};

}  // namespace tessora
