#include "update/ArchiveMount.h"

#include "support/Logger.h"
#include "update/ArchiveEntryPolicy.h"
#include "update/ArchiveExtractor.h"
#include "update/ArchiveReader.h"
#include "update/ReadOnlyTree.h"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace tessora {

namespace fs = std::filesystem;

namespace {

// Every entry is looked at, and all data read, before anything is written: a refused or damaged
// archive leaves no trace.
bool screen(const fs::path& archive, std::uint64_t unpackedLimit, std::string& error) {
    ArchiveReader reader(archive);
    ArchiveEntryPolicy policy(unpackedLimit);
    bool empty = true;
    while (archive_entry* entry = reader.nextEntry()) {
        if (auto refusal = policy.refusal(entry)) {
            error = std::move(*refusal);
            return false;
        }
        if (!reader.skipData()) break;
        empty = false;
    }
    if (!reader.error().empty()) {
        error = fmt::format("could not read the release archive: {}", reader.error());
    } else if (empty) {
        error = "the release archive is empty";
    }
    return reader.error().empty() && !empty;
}

// The extraction will not write through a symbolic link anywhere along its paths, and the folder
// holding the mount point may well be reached through one (a home folder under /var/home, a cache
// on another disk): its real path is used. The mount point itself is not resolved, since it must
// not exist yet.
std::optional<fs::path> resolve(const fs::path& mountPoint, std::string& error) {
    std::error_code failure;
    const fs::path absolute = fs::absolute(mountPoint, failure);
    fs::path folder = failure ? fs::path() : fs::canonical(absolute.parent_path(), failure);
    if (!failure) return folder / absolute.filename();
    error = fmt::format("could not find the mount point {}: {}", mountPoint.string(), failure.message());
    return std::nullopt;
}

// Only the owner may look in while the tree is written, so nobody can slip a link into it meanwhile.
bool makeMountPoint(const fs::path& path, std::string& error) {
    if (::mkdir(path.c_str(), S_IRWXU) == 0) return true;
    error = fmt::format("could not make the mount point {}: {}", path.string(),
                        std::generic_category().message(errno));
    return false;
}

}  // namespace

std::optional<ArchiveMount> ArchiveMount::attach(const fs::path& archive, const fs::path& mountPoint,
                                                 std::uint64_t unpackedLimit, std::string& error) {
    auto path = resolve(mountPoint, error);
    if (!path || !screen(archive, unpackedLimit, error) || !makeMountPoint(*path, error)) return std::nullopt;
    ArchiveMount mount(std::move(*path));
    if (!ArchiveExtractor::extract(archive, mount.path(), unpackedLimit, error) ||
        !ReadOnlyTree::lock(mount.path(), error)) {
        return std::nullopt;
    }
    return mount;
}

ArchiveMount::ArchiveMount(ArchiveMount&& other) noexcept : path_(std::exchange(other.path_, {})) {}

ArchiveMount& ArchiveMount::operator=(ArchiveMount&& other) noexcept {
    if (this != &other) {
        detach();
        path_ = std::exchange(other.path_, {});
    }
    return *this;
}

ArchiveMount::~ArchiveMount() {
    detach();
}

void ArchiveMount::detach() noexcept {
    if (path_.empty()) return;
    ReadOnlyTree::unlock(path_);
    std::error_code failure;
    fs::remove_all(path_, failure);
    if (failure) logger().error("update: could not remove the mount point {}: {}", path_.string(), failure.message());
    path_.clear();
}

}  // namespace tessora
