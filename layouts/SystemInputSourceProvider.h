#pragma once

#include "layouts/CharacterMap.h"
#include "layouts/KeyboardInputSourceInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

class CharacterMapCache;
class InputSourceService;

// The system's input sources as the rest of the program uses them: the selectable
// layouts, the current one, switching, key translation and the character maps between
// two layouts.
class SystemInputSourceProvider {
public:
    SystemInputSourceProvider(InputSourceService& service, CharacterMapCache& cache);

    std::vector<KeyboardInputSourceInfo> selectableLayouts() const;
    std::optional<std::string> currentLayoutID() const;

    // Selects exactly this layout. Locking the group is the one switch every keymap takes
    // and every indicator follows; playing the user's own switch chord would reach the
    // application, and toggles twice where the keymap also reacts to the tap itself.
    void activateInputSourceDirect(const KeyboardInputSourceInfo& layout);

    // The character the key types in the layout with the modifiers (EventFlag): one
    // grapheme that is not only control characters, else none (dead keys included).
    std::optional<std::string> translateKey(std::uint16_t keyCode, std::uint64_t flags,
                                            const KeyboardInputSourceInfo& layout) const;
    // The maps between layouts A and B, built on the first call for the ordered pair.
    std::shared_ptr<const CharacterMaps> characterMaps(const KeyboardInputSourceInfo& a,
                                                       const KeyboardInputSourceInfo& b) const;

private:
    std::shared_ptr<const CharacterMaps> buildCharacterMaps(const KeyboardInputSourceInfo& a,
                                                            const KeyboardInputSourceInfo& b) const;

    InputSourceService& service_;
    CharacterMapCache& cache_;
};

}  // namespace tessora
