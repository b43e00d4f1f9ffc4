#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// The SHA-256 digest a release manifest gives for its archive, checked before anything in
// the archive is trusted.
class ReleaseDigest {
public:
    // 64 lower-case hex digits; none when the file cannot be read to its end.
    static std::optional<std::string> ofFile(const std::filesystem::path& path);
    // Manifests are written by hand as often as by the tool, so their hex may be upper-case.
    static bool matches(std::string_view actualLowerHex, std::string_view manifestHex);
};

}  // namespace tessora
