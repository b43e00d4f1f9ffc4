#pragma once

#include "update/ArchiveEntryPolicy.h"

#include <cstdint>
#include <filesystem>
#include <string>

struct archive;
struct archive_entry;

namespace tessora {

class ArchiveReader;

// Writes a release archive's entries into a folder. Every entry is held to ArchiveEntryPolicy as it
// is written (no absolute paths, nothing leading outside, no more than the unpacked limit), then
// placed under the folder by its full path; libarchive's own guards against ".." and writing
// through symbolic links stand behind that, which is why the folder's own path must have no
// symbolic link along it. The process's working folder is never changed: other threads may rely
// on it. Owners are not restored; modes are the entries' less the umask and any set-id bits, so
// executables stay executable.
class ArchiveExtractor {
public:
    // False, with error set, at the first entry that could not be read or written; what was
    // written by then stays for the caller to remove.
    static bool extract(const std::filesystem::path& archive, const std::filesystem::path& folder,
                        std::uint64_t unpackedLimit, std::string& error);

private:
    explicit ArchiveExtractor(std::uint64_t unpackedLimit);
    ~ArchiveExtractor();
    ArchiveExtractor(const ArchiveExtractor&) = delete;
    ArchiveExtractor& operator=(const ArchiveExtractor&) = delete;

    bool extractAll(ArchiveReader& reader, const std::filesystem::path& folder, std::string& error);
    bool writeEntry(ArchiveReader& reader, archive_entry* entry);
    bool writeData(ArchiveReader& reader);
    std::string failure(const ArchiveReader& reader) const;

    archive* disk_;
    ArchiveEntryPolicy policy_;
};

}  // namespace tessora
