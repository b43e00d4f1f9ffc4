#pragma once

#include "update/ReleaseManifest.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tessora {

// Takes a downloaded release archive from the check of its digest to the new install in
// place: digest, then signature, both before anything is extracted; then the archive is
// opened read-only in a mount folder, the new tree checked for the program and for the
// version the feed named, and swapped in.
// The mount folder and the archive are removed whatever came of it. Runs on any thread;
// touches nothing shared.
class ReleaseInstaller {
public:
    struct Places {
        std::filesystem::path install;          // the self-contained install tree to replace
        std::filesystem::path temporaryFolder;  // where the archive was put and the mount folder goes
    };

    // Where a downloaded archive of that version is put: "Tessora-update-<version>.tar".
    static std::filesystem::path archivePath(const std::filesystem::path& temporaryFolder, const std::string& version);

    // The archive may unpack to no more than unpackedLimit bytes.
    ReleaseInstaller(Places places, std::string publicKey, std::uint64_t unpackedLimit)
        : places_(std::move(places)), publicKey_(std::move(publicKey)), unpackedLimit_(unpackedLimit) {}

    // Installs the archive at archivePath(); none on success, after calling installed before
    // the clean-up; else the reason, with the install as it was.
    std::optional<std::string> install(const ReleaseManifest& manifest, const std::function<void()>& installed) const;

private:
    std::optional<std::string> verify(const ReleaseManifest& manifest, const std::filesystem::path& archive) const;
    std::optional<std::string> replaceFrom(const std::filesystem::path& tree, const ReleaseManifest& manifest,
                                           const std::function<void()>& installed) const;

    Places places_;
    std::string publicKey_;
    std::uint64_t unpackedLimit_;
};

}  // namespace tessora
