#include "update/ReleaseManifest.h"

#include <nlohmann/json.hpp>

#include <regex>

namespace tessora {

namespace {

// A scheme, "://" and a host: enough to tell a URL from anything else in the field.
bool isAbsoluteUrl(const std::string& text) {
    static const std::regex absolute(R"([A-Za-z][A-Za-z0-9+.\-]*://[^/?#\s]+[^\s]*)");
    return std::regex_match(text, absolute);
}

// The version names the download, its mount folder and the staging copy, and the feed
// is not signed: a version that could step out of a folder ("../x", "a/b") is no version.
bool isSafeVersion(const std::string& text) {
    static const std::regex safe(R"([0-9A-Za-z][0-9A-Za-z.+~_-]*)");
    return std::regex_match(text, safe) && text.find("..") == std::string::npos;
}

std::optional<std::string> stringMember(const nlohmann::json& object, const char* key) {
    const auto member = object.find(key);
    if (member == object.end() || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

}  // namespace

std::optional<ReleaseManifest> ReleaseManifest::decode(std::string_view json) {
    const auto object = nlohmann::json::parse(json, nullptr, false);
    if (!object.is_object()) return std::nullopt;
    auto version = stringMember(object, "version");
    // The feed names the archive as the first releases read it; they still do.
    auto url = stringMember(object, "dmgURL");
    auto sha256 = stringMember(object, "sha256");
    auto signature = stringMember(object, "signature");
    if (!version || !url || !sha256 || !signature || !isSafeVersion(*version) || !isAbsoluteUrl(*url)) {
        return std::nullopt;
    }
    const auto notes = object.find("notes");
    if (notes != object.end() && !notes->is_string()) return std::nullopt;
    return ReleaseManifest{std::move(*version), std::move(*url), std::move(*sha256), std::move(*signature),
                           notes == object.end() ? std::nullopt : std::optional(notes->get<std::string>())};
}

}  // namespace tessora
