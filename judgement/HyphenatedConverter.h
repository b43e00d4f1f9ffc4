#pragma once

#include "layouts/ConversionResult.h"

#include <optional>
#include <string_view>

namespace tessora {

class LayoutConverter;
class WordLanguageScorer;

// Converts the parts of a hyphenated word one by one, between the first Latin-script and
// the first Cyrillic-script layout, each only where the scorer prefers the conversion to
// the part as typed: a word may join parts typed in either layout.
class HyphenatedConverter {
public:
    // Both must outlive the converter.
    HyphenatedConverter(const LayoutConverter& converter, const WordLanguageScorer& scorer)
        : converter_(converter), scorer_(scorer) {}

    // The target is the layout of the last part that has letters. None without two
    // non-empty parts, without both layouts, or when no part changes.
    std::optional<ConversionResult> convert(std::string_view text) const;

private:
    const LayoutConverter& converter_;
    const WordLanguageScorer& scorer_;
};

}  // namespace tessora
