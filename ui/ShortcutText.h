#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace tessora {

// How a recorded key combination reads in the settings, as Linux desktops write
// shortcuts: the modifiers in the fixed order Ctrl, Alt, Shift, Super, then the key by the
// name XKB gives what it types on the US layout ("Ctrl+Alt+K", "Super+Space", "F1",
// "Print"). Event-flag bits other than the four modifiers are left out; a combination
// without a key reads "Not set".
QString combinationText(std::uint64_t modifiers, std::optional<std::uint16_t> keyCode);

}  // namespace tessora
