/*
 * Charges archive entries against a running allowance and refuses one that does not fit.
 */
#include "update/UnpackBudget.h"

#include "update/UpdateLimits.h"

#include <archive_entry.h>
#include <fmt/format.h>

#include <algorithm>

namespace tessora {

namespace {

constexpr std::uint64_t diskBlock = 4096;

std::uint64_t cost(archive_entry* entry) {
    const auto size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    // A 100-byte entry costs 4096, a 5000-byte one 5000.
    return std::max<std::uint64_t>(static_cast<std::uint64_t>(std::max<la_int64_t>(size, 0)), diskBlock);
}

}  // namespace

std::optional<std::string> UnpackBudget::draw(archive_entry* entry) {
    const std::uint64_t drawn = cost(entry);
    if (drawn <= left_) {
        left_ -= drawn;
        return std::nullopt;
    }
    // Makes the refusal final: with nothing left, even the smallest cost of 4096 overdraws.
    left_ = 0;
    return fmt::format("the release archive would unpack to more than {}", UpdateLimits::sizeText(limit_));
}

}  // namespace tessora
