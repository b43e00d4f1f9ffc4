#pragma once

#include <cstdint>
#include <optional>

namespace tessora {

class SystemSettings;

struct SystemHotkey {
    std::uint16_t keyCode = 0;
    std::uint64_t modifiers = 0;  // event flag bits as the system stores them
};

// Reads one of the system's symbolic hotkeys (60: previous input source, 61: next) and
// says in the log why one cannot be used.
class SymbolicHotkeyReader {
public:
    explicit SymbolicHotkeyReader(const SystemSettings& settings) : settings_(settings) {}

    // None when the table cannot be read, or the hotkey is missing, disabled or malformed.
    // A key code that does not fit 16 bits counts as malformed: it cannot be posted.
    std::optional<SystemHotkey> read(std::int64_t identifier) const;

private:
    const SystemSettings& settings_;
};

}  // namespace tessora
