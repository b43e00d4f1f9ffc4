#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// A 128-bit identifier in its 36-character hyphenated hexadecimal form (8-4-4-4-12).
class Uuid {
public:
    using Bytes = std::array<std::uint8_t, 16>;

    Uuid() = default;
    explicit Uuid(const Bytes& bytes) : bytes_(bytes) {}

    // A version 4 identifier from the system's random source; none when it cannot be read.
    static std::optional<Uuid> random();
    // Hexadecimal digits of either case; none for anything else.
    static std::optional<Uuid> parse(std::string_view text);
    // Upper-case digits.
    std::string string() const;

    const Bytes& bytes() const { return bytes_; }
    bool operator==(const Uuid&) const = default;

private:
    Bytes bytes_{};
};

}  // namespace tessora
