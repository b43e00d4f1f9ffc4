#pragma once

#include "cli/KeyScript.h"

#include <optional>
#include <string>

namespace tessora {

class SimDesktop;

// Performs a key script as the user at the simulated desktop. Each action lets the main
// queue run only what is ready, as the desktop's user actions do, so keys that follow a
// finished word arrive while the program's edit is still under way; after the last
// action the queue runs until it is idle.
class KeyScriptPlayer {
public:
    // Characters are typed with the keys of the current layout, or with those of the keys
    // layout (XKB name) whatever layout is current, as a person reading the key caps.
    explicit KeyScriptPlayer(SimDesktop& desktop, std::optional<std::string> keysLayout = std::nullopt)
        : desktop_(desktop), keysLayout_(std::move(keysLayout)) {}

    // False, with error set and nothing performed, when some character of the script has
    // no key in any enabled layout. The desktop's records of events are emptied as text is
    // typed, so that a long text does not keep an entry for every key.
    bool play(const KeyScript& script, std::string& error);

private:
    std::optional<std::string> untypeable(const KeyScript& script) const;
    void perform(const TypeText& action);
    void perform(const PressKey& action);
    void perform(const TapModifier& action);
    void perform(const ClickField& action);
    void perform(const Wait& action);
    void perform(const SetSecureInput& action);

    SimDesktop& desktop_;
    std::optional<std::string> keysLayout_;
};

}  // namespace tessora
