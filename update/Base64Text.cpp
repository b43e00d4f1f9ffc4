#include "update/Base64Text.h"

#include <sodium.h>

namespace tessora {

namespace {

constexpr int variant = sodium_base64_VARIANT_ORIGINAL;

}  // namespace

std::string Base64Text::encode(std::span<const unsigned char> bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
    text.pop_back();  // the terminating zero sodium writes
    return text;
}

std::optional<std::vector<unsigned char>> Base64Text::decode(std::string_view text, std::size_t size) {
    std::vector<unsigned char> bytes(size);
    std::size_t decoded = 0;
    // Without an end pointer, sodium refuses text that does not decode to its very end.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &decoded, nullptr,
                          variant) != 0 ||
        decoded != size) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace tessora
