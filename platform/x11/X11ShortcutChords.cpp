#include "platform/x11/X11ShortcutChords.h"

#include "platform/KeyCodes.h"
#include "platform/TerminalApplications.h"

namespace tessora {

std::optional<std::uint64_t> X11ShortcutChords::clipboardChord(std::string_view windowClass) {
    if (!TerminalApplications::isTerminal(windowClass)) return EventFlag::control;
    if (TerminalApplications::copiesWithControlShift(windowClass)) return EventFlag::control | EventFlag::shift;
    return std::nullopt;
}

std::optional<std::uint64_t> X11ShortcutChords::flagsFor(std::uint16_t keyCode, std::uint64_t flags,
                                                         std::string_view windowClass) {
    if ((flags & EventFlag::super) == 0) return flags;
    const std::uint64_t others = flags & ~EventFlag::super;
    if (!TerminalApplications::isTerminal(windowClass)) return others | EventFlag::control;
    if (keyCode != KeyCode::c && keyCode != KeyCode::v) return std::nullopt;
    const auto chord = clipboardChord(windowClass);
    if (!chord) return std::nullopt;
    return others | *chord;
}

}  // namespace tessora
