#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tessora {

// The release-signing secret key on disk: its base64 text on one line, readable and
// writable by the owner only.
class SecretKeyFile {
public:
    // The reason it failed, or no error. An existing file (or link) is never replaced:
    // losing the key that the installed copies trust would strand them.
    static std::error_code create(const std::filesystem::path& path, std::string_view secretKey);
    // The key text without surrounding white space; none when the file cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);
};

}  // namespace tessora
