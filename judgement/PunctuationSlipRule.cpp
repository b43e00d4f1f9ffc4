#include "judgement/PunctuationSlipRule.h"

#include "judgement/Lexicons.h"
#include "judgement/WordShape.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"
#include "support/GraphemeCursor.h"

#include <algorithm>
#include <vector>

namespace tessora {

namespace {

constexpr std::size_t shortestToken = 2;
constexpr std::size_t longestToken = 5;

// The solidus is the full stop key of Russian layouts as a US layout reads it, so it is the
// one punctuation mark that may stand for a slip.
bool mayBeSlip(std::string_view last) {
    // "12" and "3," end here: a digit or a correct mark leaves nothing to repair.
    if (WordShape::isNumber(last) || isSlipPunctuation(last)) return false;
    return last == "/" || WordShape::isLetter(last) || !WordShape::isPunctuation(last);
}

}  // namespace

std::optional<std::string> PunctuationSlipRule::fix(std::string_view word, bool capsLockOn) const {
    const auto current = converter_.layoutProvider().currentLayout();
    if (!current) return std::nullopt;
    std::vector<KeyboardInputSourceInfo> others = inputSources_.selectableLayouts();
    std::erase_if(others, [&current](const KeyboardInputSourceInfo& layout) { return layout.id == current->id; });
    if (others.empty()) return std::nullopt;

    std::vector<std::string_view> characters;
    GraphemeCursor cursor(word);
    while (const auto character = cursor.next()) characters.push_back(*character);
    if (characters.size() < shortestToken || characters.size() > longestToken) return std::nullopt;
    const std::string_view last = characters.back();
    if (!std::all_of(characters.begin(), characters.end() - 1, WordShape::isNumber)) return std::nullopt;
    if (!mayBeSlip(last)) return std::nullopt;

    const std::string_view head = word.substr(0, word.size() - last.size());
    for (const KeyboardInputSourceInfo& target : others) {
        const auto maps = inputSources_.characterMaps(*current, target);
        const std::string mapped = LayoutConverter::mapCharacters(last, maps->aToB, capsLockOn);
        if (isSlipPunctuation(mapped)) return std::string(head) + mapped;
    }
    return std::nullopt;
}

}  // namespace tessora
