#include "tools/NgramMeasure/KeyboardTransliteration.h"

#include "support/Unicode.h"

namespace tessora {

namespace {

constexpr std::u32string_view usKeys = U"qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
constexpr std::u32string_view russianKeys = U"йцукенгшщзхъфывапролджэячсмитьбюё";

}  // namespace

std::string KeyboardTransliteration::toOtherLayout(std::string_view word, std::string_view language) {
    const bool fromRussian = language == "ru";
    const std::u32string_view from = fromRussian ? russianKeys : usKeys;
    const std::u32string_view to = fromRussian ? usKeys : russianKeys;
    std::string out;
    for (const char32_t scalar : Unicode::scalars(word)) {
        const auto position = from.find(scalar);
        out += Unicode::fromScalar(position == std::u32string_view::npos ? scalar : to[position]);
    }
    return out;
}

}  // namespace tessora
