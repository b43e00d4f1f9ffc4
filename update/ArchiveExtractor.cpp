#include "update/ArchiveExtractor.h"

#include "update/ArchiveReader.h"

#include <archive.h>
#include <archive_entry.h>
#include <fmt/format.h>

namespace tessora {

ArchiveExtractor::ArchiveExtractor(std::uint64_t unpackedLimit)
    : disk_(archive_write_disk_new()), policy_(unpackedLimit) {
    archive_write_disk_set_options(disk_, ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_SECURE_SYMLINKS);
}

ArchiveExtractor::~ArchiveExtractor() {
    archive_write_free(disk_);
}

namespace {

// An entry the policy let through names a place inside the folder; it is written there by its
// full path, and a hard link's target with it.
void placeUnder(archive_entry* entry, const std::filesystem::path& folder) {
    archive_entry_copy_pathname(entry, (folder / archive_entry_pathname(entry)).c_str());
    if (const char* target = archive_entry_hardlink(entry)) {
        archive_entry_copy_hardlink(entry, (folder / target).c_str());
    }
}

}  // namespace

bool ArchiveExtractor::extract(const std::filesystem::path& archive, const std::filesystem::path& folder,
                               std::uint64_t unpackedLimit, std::string& error) {
    ArchiveReader reader(archive);
    return ArchiveExtractor(unpackedLimit).extractAll(reader, folder, error);
}

// The entries were screened before, but the file may have changed since: each is checked again.
bool ArchiveExtractor::extractAll(ArchiveReader& reader, const std::filesystem::path& folder, std::string& error) {
    while (archive_entry* entry = reader.nextEntry()) {
        if (auto refusal = policy_.refusal(entry)) {
            error = std::move(*refusal);
            return false;
        }
        placeUnder(entry, folder);
        if (!writeEntry(reader, entry)) {
            error = failure(reader);
            return false;
        }
    }
    // Closing sets the folders' modes, which were held back so that their contents could be written.
    if (reader.error().empty() && archive_write_close(disk_) >= ARCHIVE_WARN) return true;
    error = failure(reader);
    return false;
}

bool ArchiveExtractor::writeEntry(ArchiveReader& reader, archive_entry* entry) {
    return archive_write_header(disk_, entry) >= ARCHIVE_WARN && writeData(reader) &&
           archive_write_finish_entry(disk_) >= ARCHIVE_WARN;
}

bool ArchiveExtractor::writeData(ArchiveReader& reader) {
    while (const auto block = reader.nextBlock()) {
        if (archive_write_data_block(disk_, block->bytes, block->size, block->offset) < ARCHIVE_WARN) return false;
    }
    return reader.error().empty();
}

std::string ArchiveExtractor::failure(const ArchiveReader& reader) const {
    if (!reader.error().empty()) return fmt::format("could not read the release archive: {}", reader.error());
    const char* reason = archive_error_string(disk_);
    return fmt::format("could not extract the release archive: {}", reason ? reason : "unknown failure");
}

}  // namespace tessora
