#pragma once

#include <string_view>

// The key that updates are checked against.
namespace tessora::ReleaseKeys {

// Base64 Ed25519 public key of the official releases. Its secret half is kept off the
// repository, with whoever signs releases (tessora-release-sign manifest --key ...).
inline constexpr std::string_view builtInPublicKey = "b88xQG35AqrXs9SxsFt4j/ljjJByRfbKkYVbNkgO6Yk=";

// String preference, none by default: a base64 Ed25519 public key used instead of the
// built-in one, for builds whose releases someone else signs.
inline constexpr std::string_view publicKeyPreference = "updatePublicKey";

}  // namespace tessora::ReleaseKeys
