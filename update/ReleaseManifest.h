#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// What the update feed ("appcast.json") says about the latest release: one JSON object
// whose other members are ignored.
struct ReleaseManifest {
    std::string version;
    std::string archiveURL;  // feed member "dmgURL": the release archive, an absolute URL
    std::string sha256;     // of the archive, hexadecimal in either letter case
    std::string signature;  // of the archive, base64
    std::optional<std::string> notes{};

    // None when a required member is missing or not a string, or the URL is not absolute.
    static std::optional<ReleaseManifest> decode(std::string_view json);
};

}  // namespace tessora
