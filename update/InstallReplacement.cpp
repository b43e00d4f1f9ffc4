/*
 * Replaces an install folder by copying the new tree beside it, making the copy writable and
 * exchanging the two names in one step. The staging path therefore holds first the new tree and,
 * after the exchange, the old one, and replace clears it on success and failure alike.
 */
#include "update/InstallReplacement.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tessora {

namespace {

namespace fs = std::filesystem;

void removeQuietly(const fs::path& path) {
    // Dropped on purpose: a leftover that cannot be removed does not change the result of replace.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// The release tree comes read-only; the install must stay writable for the next update.
void makeOwnerWritable(const fs::path& root, std::error_code& error) {
    // The iterator below starts with the root's contents, so the root needs its own call.
    fs::permissions(root, fs::perms::owner_write, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        // Changing permissions follows a symbolic link and would alter its target instead.
        if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_write, fs::perm_options::add, error);
        if (error) return;
    }
}

}  // namespace

fs::path InstallReplacement::stagingPath(const fs::path& install, std::string_view version) {
    // For /opt/app and version 2.1 this is /opt/.tessora-2.1.new; a sibling normally shares the
    // install's file system, which the exchange requires.
    return install.parent_path() / (".tessora-" + std::string(version) + ".new");
}

bool InstallReplacement::replace(const fs::path& install, const fs::path& newTree, std::string_view version,
                                 std::string& error) {
    const auto staging = stagingPath(install, version);
    // Files left there by an interrupted attempt would make the copy fail.
    removeQuietly(staging);
    if (!stage(newTree, staging, error) || !exchange(staging, install, error)) {
        removeQuietly(staging);
        return false;
    }
    removeQuietly(staging);  // the old copy, by now
    return true;
}

bool InstallReplacement::stage(const fs::path& newTree, const fs::path& staging, std::string& error) {
    std::error_code failure;
    if (!fs::is_directory(newTree, failure)) {
        error = "the new release has no install tree at " + newTree.string();
        return false;
    }
    fs::copy(newTree, staging, fs::copy_options::recursive | fs::copy_options::copy_symlinks, failure);
    if (!failure) makeOwnerWritable(staging, failure);
    if (failure) error = "could not copy the new release next to the install: " + failure.message();
    return !failure;
}

bool InstallReplacement::exchange(const fs::path& staging, const fs::path& install, std::string& error) {
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, install.c_str(), RENAME_EXCHANGE) == 0) return true;
    error = "could not swap the new release into " + install.string() + ": " + std::strerror(errno);
    return false;
}

}  // namespace tessora
