#pragma once

#include "update/UnpackBudget.h"

#include <cstdint>
#include <optional>
#include <string>

struct archive_entry;

namespace tessora {

// Which entries a release archive may hold: files, folders and links that all stay inside the
// folder it is extracted to, and no more of them than unpack to the limit. Devices, FIFOs and
// sockets have no place in an install tree. One policy sees one pass over an archive's entries.
class ArchiveEntryPolicy {
public:
    explicit ArchiveEntryPolicy(std::uint64_t unpackedLimit) : budget_(unpackedLimit) {}

    // None for an entry that may be extracted after those seen before it, else why it may not.
    std::optional<std::string> refusal(archive_entry* entry);

private:
    UnpackBudget budget_;
};

}  // namespace tessora
