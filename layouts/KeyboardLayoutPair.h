#pragma once

#include "layouts/CharacterMap.h"
#include "layouts/ConversionResult.h"
#include "layouts/KeyboardInputSourceInfo.h"

#include <memory>
#include <string>
#include <string_view>

namespace tessora {

// Two layouts and the character maps between them.
struct KeyboardLayoutPair {
    std::string id;  // nameA.id + "-" + nameB.id
    KeyboardInputSourceInfo nameA;
    KeyboardInputSourceInfo nameB;
    std::shared_ptr<const CharacterMaps> maps;

    static KeyboardLayoutPair make(KeyboardInputSourceInfo a, KeyboardInputSourceInfo b,
                                   std::shared_ptr<const CharacterMaps> maps);

    const CharacterMap& aToB() const { return maps->aToB; }
    const CharacterMap& bToA() const { return maps->bToA; }

    // Converts character by character in whichever direction knows the character, A to B
    // first; the target is the layout of the last character that changed (B when none did).
    ConversionResult convert(std::string_view text) const;
};

}  // namespace tessora
