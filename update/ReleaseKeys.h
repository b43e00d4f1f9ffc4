#pragma once

#include <string_view>

// The key that updates are checked against.
namespace tessora::ReleaseKeys {

// Base64 Ed25519 public key of the official releases. Its secret half is kept off the
// repository, with whoever signs releases (tessora-release-sign manifest --key ...).
inline constexpr std::string_view builtInPublicKey = "b88xQG35AqrXs9SxsFt4j/ljjJByRfbKkYVbNkgO6Yk=";

}  // namespace tessora::ReleaseKeys
