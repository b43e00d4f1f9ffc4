#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// Keys and signatures as text: standard base64 (RFC 4648 alphabet with '+' and '/', padded
// with '='), the form release manifests and the signing tool exchange.
class Base64Text {
public:
    static std::string encode(std::span<const unsigned char> bytes);
    // None unless the whole text is base64 of exactly size bytes; no white space is skipped.
    static std::optional<std::vector<unsigned char>> decode(std::string_view text, std::size_t size);
};

}  // namespace tessora
