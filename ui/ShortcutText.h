#pragma once

#include <QString>

#include <cstdint>

namespace tessora {

// How a recorded key combination reads in the settings: the modifier symbols in the fixed
// order ⌃ ⌥ ⇧ ⌘ (compact, and what shortcut editors on every desktop show), then the key's
// name. Event-flag bits other than the four modifiers are left out; modifiers and key
// code both 0 read "Not set".
QString combinationText(std::uint64_t modifiers, std::int64_t keyCode);

}  // namespace tessora
