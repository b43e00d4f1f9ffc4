#include "tools/NgramMeasure/KeyboardTransliteration.h"

#include "support/Unicode.h"

namespace tessora {

namespace {

// The same keys in each layout, in the same order. The Ukrainian layout has its apostrophe
// where the Russian one has ё, and ґ on the backslash key.
constexpr std::u32string_view usKeys = U"qwertyuiop[]asdfghjkl;'zxcvbnm,.`\\";
constexpr std::u32string_view russianKeys = U"йцукенгшщзхъфывапролджэячсмитьбюё\\";
constexpr std::u32string_view ukrainianKeys = U"йцукенгшщзхїфівапролджєячсмитьбю'ґ";

std::u32string_view keysOf(std::string_view language) {
    if (language == "en") return usKeys;
    if (language == "ru") return russianKeys;
    if (language == "uk") return ukrainianKeys;
    return {};
}

// A Ukrainian word may spell its apostrophe ’ or ʼ; either is typed on the apostrophe key.
char32_t typedAs(char32_t scalar, std::string_view language) {
    if (language == "uk" && (scalar == U'\u2019' || scalar == U'\u02BC')) return U'\'';
    return scalar;
}

}  // namespace

std::string KeyboardTransliteration::retype(std::string_view word, std::string_view language,
                                            std::string_view other) {
    const std::u32string_view from = keysOf(language);
    const std::u32string_view to = keysOf(other);
    std::string out;
    for (const char32_t scalar : Unicode::scalars(word)) {
        const auto position = to.empty() ? std::u32string_view::npos : from.find(typedAs(scalar, language));
        out += Unicode::fromScalar(position == std::u32string_view::npos ? scalar : to[position]);
    }
    return out;
}

std::string KeyboardTransliteration::toOtherLayout(std::string_view word, std::string_view language) {
    return retype(word, language, language == "en" ? "ru" : "en");
}

}  // namespace tessora
