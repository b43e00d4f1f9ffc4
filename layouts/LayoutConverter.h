#pragma once

#include "layouts/CharacterMap.h"
#include "layouts/ConversionResult.h"
#include "layouts/KeyboardInputSourceInfo.h"
#include "layouts/LayoutProvider.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tessora {

// Scalars of the basic Russian alphabet (with Ё/ё) and of the ASCII Latin letters; no
// other letters say which layout a text was typed in.
struct ScriptLetterCounts {
    std::size_t cyrillic = 0;
    std::size_t latin = 0;

    static ScriptLetterCounts of(std::string_view text);
};

// Turns text typed with one layout into what the same keys type in another.
class LayoutConverter {
public:
    explicit LayoutConverter(LayoutProvider layoutProvider) : layoutProvider_(layoutProvider) {}

    const LayoutProvider& layoutProvider() const { return layoutProvider_; }

    // The characters Latin layouts put on keys where Cyrillic layouts have letters.
    static const std::unordered_set<std::string_view>& layoutPunctuation();

    // Applies one map; an upper-case character that is not itself a key of the map is
    // mapped through its lower case and upper-cased again. Unmapped characters pass.
    static std::string mapCharacters(std::string_view text, const CharacterMap& map);
    // The same for text typed under Caps Lock, which types the other case on every key
    // with a letter: the keys are read with the case turned back, and what they type in
    // the other layout is turned again (";T" becomes "ЖЕ", not "жЕ").
    static std::string mapCharacters(std::string_view text, const CharacterMap& map, bool capsLockOn);
    // Gives back trailing full stops and commas that the conversion turned into other
    // punctuation, but not ones it turned into letters.
    static std::string restoreTrailingPunctuation(std::string_view typed, std::string_view converted);
    static std::optional<KeyboardInputSourceInfo> detectLayout(std::string_view text,
                                                               const KeyboardInputSourceInfo& cyrillicLayout,
                                                               const KeyboardInputSourceInfo& latinLayout);

    // Converts within the preferred pair, character by character.
    std::optional<ConversionResult> convert(std::string_view text) const;
    // Converts the minority script of a text holding both Cyrillic and Latin letters
    // (towards Cyrillic on a tie).
    std::optional<ConversionResult> convertMixedScript(std::string_view text) const;

private:
    LayoutProvider layoutProvider_;
};

}  // namespace tessora
