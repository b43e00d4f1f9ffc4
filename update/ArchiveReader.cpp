/*
 * Wraps one libarchive read handle, opened in the constructor and freed in the destructor. The
 * first failure stays in error_, and later reads return at once on seeing it, so a caller loops
 * until nothing comes back and then checks error() to tell the end from a failure.
 */
#include "update/ArchiveReader.h"

#include <archive.h>

namespace tessora {

namespace {

constexpr std::size_t readSize = 64 * 1024;

}  // namespace

ArchiveReader::ArchiveReader(const std::filesystem::path& file) : archive_(archive_read_new()) {
    archive_read_support_format_tar(archive_);
    archive_read_support_filter_gzip(archive_);
    archive_read_support_filter_zstd(archive_);
    succeeded(archive_read_open_filename(archive_, file.c_str(), readSize));
}

ArchiveReader::~ArchiveReader() {
    archive_read_free(archive_);
}

archive_entry* ArchiveReader::nextEntry() {
    if (!error_.empty()) return nullptr;
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive_, &entry);
    // ARCHIVE_EOF is above ARCHIVE_WARN, so succeeded alone would take the end for a usable entry.
    return status != ARCHIVE_EOF && succeeded(status) ? entry : nullptr;
}

std::optional<ArchiveDataBlock> ArchiveReader::nextBlock() {
    if (!error_.empty()) return std::nullopt;
    ArchiveDataBlock block;
    la_int64_t offset = 0;
    const int status = archive_read_data_block(archive_, &block.bytes, &block.size, &offset);
    if (status == ARCHIVE_EOF || !succeeded(status)) return std::nullopt;
    block.offset = offset;
    return block;
}

bool ArchiveReader::skipData() {
    return error_.empty() && succeeded(archive_read_data_skip(archive_));
}

// A warning leaves the entry usable; anything worse ends the reading.
bool ArchiveReader::succeeded(int status) {
    if (status >= ARCHIVE_WARN) return true;
    const char* reason = archive_error_string(archive_);
    // Some text is needed even without a reason, as an empty error_ means no failure.
    error_ = reason ? reason : "unknown failure";
    return false;
}

}  // namespace tessora
