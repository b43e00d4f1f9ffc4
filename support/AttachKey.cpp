/*
 * Makes a random hex key, keeps it in a file and compares keys. create() writes a fresh key over
 * the old one and returns it, and read() fetches the file's text later, so a key read before the
 * latest create() is stale. Both find the file through file(), whose empty path makes them return
 * none.
 */
#include "support/AttachKey.h"

#include "support/AtomicFile.h"
#include "support/PrivateRuntimeFolder.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace tessora {

namespace {

constexpr std::size_t keyBytes = 32;

std::optional<std::string> randomHex() {
    std::array<unsigned char, keyBytes> bytes{};
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return std::nullopt;
    std::string hex;
    hex.reserve(2 * keyBytes);
    for (const unsigned char byte : bytes) {
        constexpr const char* digits = "0123456789abcdef";
        // 0xAF becomes "af": the high four bits pick digit 10, the low four digit 15.
        hex += digits[byte >> 4];
        hex += digits[byte & 0xF];
    }
    return hex;
}

// Readable by this user alone from its first byte on, and whole or not there at all.
bool writePrivately(const std::filesystem::path& path, const std::string& contents) {
    const auto draft = path.string() + ".new";
    // A draft left by a killed run would make O_EXCL fail. O_EXCL in turn ensures a new file, as
    // open ignores the 0600 mode for an existing one.
    unlink(draft.c_str());
    const int descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const bool written = AtomicFile::writeAll(descriptor, contents);
    if (close(descriptor) != 0 || !written || std::rename(draft.c_str(), path.c_str()) != 0) {
        unlink(draft.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::filesystem::path AttachKey::file() {
    const auto folder = PrivateRuntimeFolder::get();
    return folder.empty() ? folder : folder / "tessora-addon.key";
}

std::optional<std::string> AttachKey::create() {
    const auto path = file();
    auto key = randomHex();
    if (path.empty() || !key || !writePrivately(path, *key)) return std::nullopt;
    return key;
}

std::optional<std::string> AttachKey::read() {
    const auto path = file();
    if (path.empty()) return std::nullopt;
    return AtomicFile::read(path);
}

bool AttachKey::matches(std::string_view expected, std::string_view presented) {
    // An empty expected key matches nothing, not even an empty presented one.
    if (expected.empty() || expected.size() != presented.size()) return false;
    unsigned char difference = 0;
    // Differing bits gather over the whole length, with no early exit.
    for (std::size_t i = 0; i < expected.size(); ++i) difference |= expected[i] ^ presented[i];
    return difference == 0;
}

}  // namespace tessora
