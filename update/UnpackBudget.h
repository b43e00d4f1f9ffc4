#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct archive_entry;

namespace tessora {

// What a release archive may unpack to, drawn on entry by entry as the headers are read, so that
// an archive a few KiB long that would inflate to gigabytes is refused at the header that
// overdraws it, before its data is inflated. An entry draws its size as the header states it,
// which is also all that can be written for it, and at least one block of the disk, so that a
// flood of empty files is bounded as surely as one huge file.
class UnpackBudget {
public:
    explicit UnpackBudget(std::uint64_t limit) : left_(limit), limit_(limit) {}

    // None while the entries drawn so far fit, else why the archive is refused.
    std::optional<std::string> draw(archive_entry* entry);

private:
    std::uint64_t left_;
    std::uint64_t limit_;
};

}  // namespace tessora
