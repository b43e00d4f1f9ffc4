/*
 * Makes random 16-byte identifiers and converts them to and from text. Both directions take the
 * high half of each byte first, so parsing the output of string gives the same bytes back, while
 * lower-case input comes out in upper case. Failure in random or parse yields no value, never an
 * all-zero identifier.
 */
#include "data/Uuid.h"

#include <sys/random.h>

#include <cerrno>

namespace tessora {

namespace {

constexpr std::size_t textLength = 36;

bool isHyphenPosition(std::size_t index) { return index == 8 || index == 13 || index == 18 || index == 23; }

std::optional<std::uint8_t> hexDigit(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

bool fillRandom(Uuid::Bytes& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // A call may deliver fewer bytes than asked: after 10 of 16, the next asks for 6 at offset
        // 10.
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        filled += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace

std::optional<Uuid> Uuid::random() {
    Bytes bytes;
    if (!fillRandom(bytes)) return std::nullopt;
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    // 36 characters less four hyphens leave 32 digits, which keeps nibble / 2 within the 16 bytes.
    if (text.size() != textLength) return std::nullopt;
    Bytes bytes{};
    std::size_t nibble = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (isHyphenPosition(index)) {
            if (text[index] != '-') return std::nullopt;
            continue;
        }
        const auto digit = hexDigit(text[index]);
        if (!digit) return std::nullopt;
        // Digits are counted without hyphens; for 3F the byte becomes 0x30, then 0x3F. The OR
        // relies on bytes starting at zero.
        bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] | (nibble % 2 == 0 ? *digit << 4 : *digit));
        ++nibble;
    }
    return Uuid(bytes);
}

std::string Uuid::string() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(textLength);
    for (std::size_t index = 0; index < bytes_.size(); ++index) {
        // Before these bytes, 8, 12, 16 and 20 digits are out, which puts the hyphens where
        // isHyphenPosition expects them.
        if (index == 4 || index == 6 || index == 8 || index == 10) text += '-';
        text += digits[bytes_[index] >> 4];
        text += digits[bytes_[index] & 0x0F];
    }
    return text;
}

}  // namespace tessora
