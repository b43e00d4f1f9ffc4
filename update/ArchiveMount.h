#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tessora {

// A release archive "mounted": extracted into a mount-point folder of its own and made read-only,
// for the new install tree to be copied from. Detaching removes the folder with everything in it.
class ArchiveMount {
public:
    // The archive (a tar archive, gzip- or zstd-compressed) extracted into mountPoint, which must
    // not exist yet, while its parent folder must. Any existing mount point is refused rather than
    // replaced: it is not this mount's to remove. Every entry is checked before anything is
    // written, and one that is no file, folder or link, that lies or leads outside the mount
    // point, or that takes what the archive unpacks to past unpackedLimit, fails the whole
    // attach. None, with error set to one line, when the archive was refused or could not be read
    // or extracted; nothing is left behind then.
    static std::optional<ArchiveMount> attach(const std::filesystem::path& archive,
                                              const std::filesystem::path& mountPoint, std::uint64_t unpackedLimit,
                                              std::string& error);

    ArchiveMount(ArchiveMount&& other) noexcept;
    ArchiveMount& operator=(ArchiveMount&& other) noexcept;
    ArchiveMount(const ArchiveMount&) = delete;
    ArchiveMount& operator=(const ArchiveMount&) = delete;
    ~ArchiveMount();

    // The mount point removed with everything in it; also when the mount goes away. Safe to repeat.
    void detach() noexcept;

    // The mount point as an absolute path through no symbolic link; empty once detached.
    const std::filesystem::path& path() const { return path_; }

private:
    explicit ArchiveMount(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace tessora
