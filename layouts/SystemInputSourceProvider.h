#pragma once

#include "layouts/CharacterMap.h"
#include "layouts/KeyboardInputSourceInfo.h"
#include "layouts/SymbolicHotkeyReader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

class CharacterMapCache;
class InputSourceService;
class KeyPressPoster;
class SystemSettings;

// The system's input sources as the rest of the program uses them: the selectable
// layouts, the current one, switching by identity or as the user would, key translation
// and the character maps between two layouts.
class SystemInputSourceProvider {
public:
    SystemInputSourceProvider(InputSourceService& service, const SystemSettings& settings, KeyPressPoster& keys,
                              CharacterMapCache& cache);

    std::vector<KeyboardInputSourceInfo> selectableLayouts() const;
    std::optional<std::string> currentLayoutID() const;

    // Selects exactly this layout.
    void activateInputSourceDirect(const KeyboardInputSourceInfo& layout);
    // Switches with the user's own shortcut, so the desktop shows its usual indicator,
    // unless the layout is already active.
    void activateInputSource(const KeyboardInputSourceInfo& layout);
    void switchToNextInputSource();
    void selectNextInputSource();
    std::optional<SystemHotkey> readSystemHotkey(std::int64_t identifier) const;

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
    std::size_t nextCycleIndex(const std::vector<InputSourceHandle>& sources) const;

    InputSourceService& service_;
    KeyPressPoster& keys_;
    CharacterMapCache& cache_;
    SymbolicHotkeyReader hotkeys_;
    // Where cycling left off; not trusted until the first cycle and after a direct switch.
    std::int64_t cachedIndex_ = 0;
    bool firstCall_ = true;
};

}  // namespace tessora
