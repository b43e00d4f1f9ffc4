/*
 * Splits a text at its hyphens, tries each piece in the other of two layouts and joins the pieces
 * again with the hyphens where they were. The layout a piece was typed in is detected, its
 * characters are mapped to the other layout, and the scorer compares both readings, each in the
 * language of its own detected layout. A result is given only if at least one piece changed.
 */
#include "judgement/HyphenatedConverter.h"

#include "judgement/WordLanguageScorer.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tessora {

namespace {

// Every piece between hyphens, empty ones included (a--b gives a, "" and b).
std::vector<std::string_view> splitAtHyphens(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t hyphen = text.find('-', start);
        parts.push_back(text.substr(start, hyphen == std::string_view::npos ? std::string_view::npos : hyphen - start));
        if (hyphen == std::string_view::npos) return parts;
        start = hyphen + 1;
    }
}

}  // namespace

std::optional<ConversionResult> HyphenatedConverter::convert(std::string_view text) const {
    if (text.find('-') == std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> parts = splitAtHyphens(text);
    // A leading or trailing hyphen gives an empty piece, which does not count: "-abc" has one real
    // piece and yields none.
    if (std::count_if(parts.begin(), parts.end(), [](std::string_view part) { return !part.empty(); }) < 2) {
        return std::nullopt;
    }
    const LayoutProvider& layouts = converter_.layoutProvider();
    const auto latin = layouts.latinLayout();
    const auto cyrillic = layouts.cyrillicLayout();
    if (!latin || !cyrillic) return std::nullopt;

    bool changed = false;
    std::optional<KeyboardInputSourceInfo> target;
    std::string output;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) output += '-';
        const std::string_view part = parts[i];
        const auto source = part.empty() ? std::nullopt : LayoutConverter::detectLayout(part, *cyrillic, *latin);
        // Pieces without a detectable layout, empty ones included, are copied as typed and leave
        // target alone.
        if (!source) {
            output += part;
            continue;
        }
        const KeyboardInputSourceInfo& other = source->id == cyrillic->id ? *latin : *cyrillic;
        const std::string converted =
            LayoutConverter::mapCharacters(part, layouts.inputSourceProvider().characterMaps(*source, other)->aToB);
        const auto convertedLayout = LayoutConverter::detectLayout(converted, *cyrillic, *latin);
        // The comparison is strict, so on a tie the piece stays as typed.
        const bool better = convertedLayout && scorer_.score(converted, convertedLayout->primaryLanguage) >
                                                   scorer_.score(part, source->primaryLanguage);
        if (better) {
            output += LayoutConverter::restoreTrailingPunctuation(part, converted);
            changed = true;
            target = convertedLayout;
        } else {
            output += part;
            target = source;
        }
    }
    if (!changed) return std::nullopt;
    // changed is set together with target, and later pieces only assign a layout that was found,
    // so target holds a value here.
    return ConversionResult{std::move(output), *target};
}

}  // namespace tessora
