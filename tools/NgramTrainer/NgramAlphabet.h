#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The letters one language's table indexes, in the order that gives each its index, and
// the boundary symbol that frames a word. Trigram keys are formed in radix size + 1.
class NgramAlphabet {
public:
    // "en", "ru" or "uk"; any other language has no table.
    static std::optional<NgramAlphabet> forLanguage(std::string_view language);

    const std::string& language() const { return language_; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(letters_.size()); }
    std::uint32_t boundary() const { return size(); }
    std::uint32_t base() const { return size() + 1; }
    std::uint32_t keyCount() const { return base() * base() * base(); }

    std::optional<std::uint32_t> indexOf(char32_t letter) const;
    std::uint32_t key(std::uint32_t a, std::uint32_t b, std::uint32_t c) const;

    // The keys of the windows the scorer averages over: the word's letters (lower-cased;
    // anything else is left out, as the scorer hands over letters only) framed by one
    // boundary on each side. Empty when the word has no letter of the alphabet.
    std::vector<std::uint32_t> windowKeys(std::string_view word) const;

private:
    NgramAlphabet(std::string language, std::u32string letters);

    std::string language_;
    std::u32string letters_;
};

}  // namespace tessora
