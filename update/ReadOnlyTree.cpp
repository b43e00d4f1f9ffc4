/*
 * Changes permissions over a whole tree through one shared walk, to which lock and unlock each
 * pass their own change. The walk reports its first error; lock turns it into a message, while
 * unlock ignores it.
 */
#include "update/ReadOnlyTree.h"

#include <fmt/format.h>

#include <system_error>

namespace tessora {

namespace fs = std::filesystem;

namespace {

// Runs change on the root and everything below it but symbolic links, each folder before its
// contents; stops at the first failure.
template <class Change>
std::error_code walk(const fs::path& root, Change change) {
    std::error_code failure;
    const auto rootStatus = fs::symlink_status(root, failure);
    if (!failure) change(root, rootStatus, failure);
    if (failure) return failure;
    // The root was changed before being opened here, and a subfolder is changed before increment
    // enters it, so the read and search bits that lock adds are already in place.
    for (fs::recursive_directory_iterator it(root, failure), end; !failure && it != end; it.increment(failure)) {
        const auto status = it->symlink_status(failure);
        if (!failure && !fs::is_symlink(status)) change(it->path(), status, failure);
    }
    return failure;
}

fs::perms readOnly(const fs::file_status& status) {
    constexpr auto writeBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A file of mode 0644 becomes 0444 and a folder of 0755 becomes 0555; a folder of 0300 gains
    // owner read and ends as 0500.
    const auto reading = fs::perms::owner_read | (fs::is_directory(status) ? fs::perms::owner_exec : fs::perms::none);
    return (status.permissions() | reading) & ~writeBits;
}

}  // namespace

bool ReadOnlyTree::lock(const fs::path& root, std::string& error) {
    const auto failure = walk(root, [](const fs::path& path, const fs::file_status& status, std::error_code& result) {
        fs::permissions(path, readOnly(status), fs::perm_options::replace, result);
    });
    if (failure) error = fmt::format("could not make the release read-only: {}", failure.message());
    return !failure;
}

void ReadOnlyTree::unlock(const fs::path& root) noexcept {
    walk(root, [](const fs::path& path, const fs::file_status& status, std::error_code& result) {
        // Files stay read-only, because removing one takes write permission on its folder, not on
        // itself.
        if (fs::is_directory(status)) fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, result);
    });
}

}  // namespace tessora
