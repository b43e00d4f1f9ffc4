#include "update/ArchiveEntryPolicy.h"

#include <archive_entry.h>
#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tessora {

namespace {

// The names along a path; empty names and "." lead nowhere and are left out.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const auto slash = std::min(path.find('/'), path.size());
        const auto name = path.substr(0, slash);
        if (!name.empty() && name != ".") names.push_back(name);
        path.remove_prefix(std::min(slash + 1, path.size()));
    }
    return names;
}

bool leavesFolder(std::string_view path) {
    return path.starts_with('/') || std::ranges::count(components(path), "..") > 0;
}

// How many folders below the root the entry's own folder lies.
std::size_t folderDepth(std::string_view name) {
    const auto names = components(name).size();
    return names > 0 ? names - 1 : 0;
}

// A symbolic link's target, followed from the folder holding the link. A ".." after a name is
// refused outright: that name may itself be a link, and climbing back out of one does not land
// where the text suggests.
bool targetStaysInside(std::size_t depth, std::string_view target) {
    if (target.starts_with('/')) return false;
    bool descended = false;
    for (const auto name : components(target)) {
        if (name != "..") {
            descended = true;
            continue;
        }
        if (descended || depth == 0) return false;
        --depth;
    }
    return true;
}

std::string_view text(const char* maybe) {
    return maybe ? maybe : "";
}

// A hard link names its original from the archive's root, a symbolic link its target from its own folder.
bool linkStaysInside(archive_entry* entry, std::string_view name) {
    if (const char* original = archive_entry_hardlink(entry)) return !leavesFolder(original);
    if (archive_entry_filetype(entry) != AE_IFLNK) return true;
    return targetStaysInside(folderDepth(name), text(archive_entry_symlink(entry)));
}

// A hard link is a second name for a file already extracted, whatever type its header claims.
bool isFileFolderOrLink(archive_entry* entry) {
    const auto type = archive_entry_filetype(entry);
    return archive_entry_hardlink(entry) || type == AE_IFREG || type == AE_IFDIR || type == AE_IFLNK;
}

}  // namespace

std::optional<std::string> ArchiveEntryPolicy::refusal(archive_entry* entry) {
    const std::string_view name = text(archive_entry_pathname(entry));
    if (leavesFolder(name)) return fmt::format("the release archive has an entry outside its folder: {}", name);
    if (!linkStaysInside(entry, name)) {
        return fmt::format("the release archive has a link leading outside its folder: {}", name);
    }
    if (!isFileFolderOrLink(entry)) {
        return fmt::format("the release archive has an entry that is no file, folder or link: {}", name);
    }
    return budget_.draw(entry);
}

}  // namespace tessora
