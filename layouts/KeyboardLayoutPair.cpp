/*
 * Sends text through a pair's two maps one grapheme at a time, noting which layout the changes
 * lead to. A character found in the A to B map is not tried the other way, even if it maps to
 * itself.
 */
#include "layouts/KeyboardLayoutPair.h"

#include "layouts/CharacterMapping.h"
#include "support/GraphemeCursor.h"

namespace tessora {

KeyboardLayoutPair KeyboardLayoutPair::make(KeyboardInputSourceInfo a, KeyboardInputSourceInfo b,
                                            std::shared_ptr<const CharacterMaps> maps) {
    // Joined before the moves below, which may empty both ids.
    std::string id = a.id + "-" + b.id;
    return {std::move(id), std::move(a), std::move(b), std::move(maps)};
}

ConversionResult KeyboardLayoutPair::convert(std::string_view text) const {
    std::string output;
    // Leaves room for one-byte Latin letters becoming two-byte Cyrillic ones.
    output.reserve(text.size() * 2);
    const KeyboardInputSourceInfo* target = &nameB;
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        const std::size_t start = output.size();
        if (CharacterMapping::appendMapped(*character, aToB(), output)) {
            if (std::string_view(output).substr(start) != *character) target = &nameB;
        } else if (CharacterMapping::appendMapped(*character, bToA(), output)) {
            if (std::string_view(output).substr(start) != *character) target = &nameA;
        } else {
            // Characters unknown to both maps are kept and leave the target alone.
            output += *character;
        }
    }
    return {std::move(output), *target};
}

}  // namespace tessora
