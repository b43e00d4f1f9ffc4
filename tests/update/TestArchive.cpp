/*
 * Builds small tar archives with libarchive for tests of extraction. The helpers describe folders
 * and links as Entry values, and writeArchive writes a list of them in the given order through a
 * gzip or zstd filter.
 */
#include "tests/update/TestArchive.h"

#include <archive.h>
#include <gtest/gtest.h>
#include <sys/sysmacros.h>

#include <memory>

namespace tessora::test {

Entry folder(std::string name) {
    return {.name = std::move(name), .type = AE_IFDIR, .mode = 0755};
}
Entry symbolicLink(std::string name, std::string target) {
    return {.name = std::move(name), .type = AE_IFLNK, .mode = 0777, .target = std::move(target)};
}
// The type stays a regular file: a hard link is marked by the name of its original, not by a type
// of its own.
Entry hardLink(std::string name, std::string original) {
    return {.name = std::move(name), .original = std::move(original)};
}

void writeArchive(const std::filesystem::path& file, Compression compression, const std::vector<Entry>& entries) {
    // Freed on every way out, including the early return that a failed ASSERT makes. Such a
    // failure ends this function only, so the calling test goes on unless it checks for it.
    const std::unique_ptr<archive, decltype(&archive_write_free)> writer(archive_write_new(), archive_write_free);
    archive_write_set_format_pax_restricted(writer.get());
    if (compression == Compression::gzip) {
        archive_write_add_filter_gzip(writer.get());
    } else {
        archive_write_add_filter_zstd(writer.get());
    }
    ASSERT_EQ(archive_write_open_filename(writer.get(), file.c_str()), ARCHIVE_OK);
    for (const auto& described : entries) {
        const std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                                  archive_entry_free);
        archive_entry_set_pathname(entry.get(), described.name.c_str());
        archive_entry_set_filetype(entry.get(), described.type);
        archive_entry_set_perm(entry.get(), described.mode);
        archive_entry_set_uid(entry.get(), foreignOwner);
        // The header carries the size, so it must be set before the header is written. Folders and
        // links have no data and get 0.
        archive_entry_set_size(entry.get(), static_cast<la_int64_t>(described.data.size()));
        if (described.type == AE_IFCHR || described.type == AE_IFBLK) {
            // Device numbers mean something only for character and block devices.
            archive_entry_set_rdev(entry.get(), makedev(5, 0));
        }
        if (!described.target.empty()) archive_entry_set_symlink(entry.get(), described.target.c_str());
        if (!described.original.empty()) archive_entry_set_hardlink(entry.get(), described.original.c_str());
        ASSERT_EQ(archive_write_header(writer.get(), entry.get()), ARCHIVE_OK) << described.name;
        archive_write_data(writer.get(), described.data.data(), described.data.size());
    }
    // Closing writes the archive's end and flushes the filter. It is done here, not left to the
    // deleter, so that an error at this point fails the test.
    ASSERT_EQ(archive_write_close(writer.get()), ARCHIVE_OK);
}

}  // namespace tessora::test
