#pragma once

#include <optional>
#include <string>

struct archive_entry;

namespace tessora {

// Which entries a release archive may hold: files, folders and links that all stay inside the
// folder it is extracted to. Devices, FIFOs and sockets have no place in an install tree.
class ArchiveEntryPolicy {
public:
    // None for an entry that may be extracted, else why it may not.
    static std::optional<std::string> refusal(archive_entry* entry);
};

}  // namespace tessora
