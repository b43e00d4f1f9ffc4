#include "update/ReleaseInstaller.h"

#include "support/SelfContainedInstall.h"
#include "update/ArchiveMount.h"
#include "update/InstallReplacement.h"
#include "update/ReadOnlyTree.h"
#include "update/ReleaseDigest.h"
#include "update/ReleaseSignature.h"

#include <system_error>

namespace tessora {

namespace {

namespace fs = std::filesystem;

constexpr const char* digestMismatch = "downloaded archive does not match the manifest digest";
constexpr const char* mountFailed = "could not unpack the release archive";
constexpr const char* appMissing = "no tessora program inside the release archive";
constexpr const char* signatureInvalid = "the downloaded archive does not carry the release key's signature";

// The program of an install tree, which a release must carry.
constexpr const char* program = "bin/tessora";

void removeQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// A mount folder left by a run that did not finish is read-only, and ours to clear.
void clearLeftover(const fs::path& mountPoint) {
    ReadOnlyTree::unlock(mountPoint);
    removeQuietly(mountPoint);
}

}  // namespace

fs::path ReleaseInstaller::archivePath(const fs::path& temporaryFolder, const std::string& version) {
    return temporaryFolder / ("Tessora-update-" + version + ".tar");
}

std::optional<std::string> ReleaseInstaller::install(const ReleaseManifest& manifest,
                                                     const std::function<void()>& installed) const {
    const auto archive = archivePath(places_.temporaryFolder, manifest.version);
    if (auto failure = verify(manifest, archive)) {
        removeQuietly(archive);
        return failure;
    }
    const auto mountPoint = places_.temporaryFolder / ("tessora-update-mount-" + manifest.version);
    clearLeftover(mountPoint);
    std::string error;
    auto mount = ArchiveMount::attach(archive, mountPoint, unpackedLimit_, error);
    if (!mount) {
        removeQuietly(archive);
        return std::string(mountFailed) + ": " + error;
    }
    auto failure = replaceFrom(mount->path(), manifest, installed);
    mount->detach();
    removeQuietly(archive);
    return failure;
}

std::optional<std::string> ReleaseInstaller::verify(const ReleaseManifest& manifest, const fs::path& archive) const {
    const auto digest = ReleaseDigest::ofFile(archive);
    if (!digest) return "could not read the downloaded archive " + archive.string();
    if (!ReleaseDigest::matches(*digest, manifest.sha256)) return digestMismatch;
    if (!ReleaseSignature::verify(archive, manifest.signature, publicKey_)) return signatureInvalid;
    return std::nullopt;
}

std::optional<std::string> ReleaseInstaller::replaceFrom(const fs::path& tree, const ReleaseManifest& manifest,
                                                         const std::function<void()>& installed) const {
    std::error_code ignored;
    if (!fs::is_regular_file(tree / program, ignored)) return appMissing;
    // The feed is not signed, the archive is: a release that is not the version the feed
    // named could be an older one offered again to take the user back to its flaws.
    const std::string version = SelfContainedInstall(tree).version();
    if (version != manifest.version) return "the release is version " + version + ", not " + manifest.version;
    std::string error;
    if (!InstallReplacement::replace(places_.install, tree, manifest.version, error)) return error;
    installed();
    return std::nullopt;
}

}  // namespace tessora
