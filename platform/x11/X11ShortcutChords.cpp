/*
 * Picks the copy and paste modifiers by window class: Control outside terminals, Control with
 * Shift in terminals that take it, nothing in the others.
 */
#include "platform/x11/X11ShortcutChords.h"

#include "platform/KeyCodes.h"
#include "platform/TerminalApplications.h"

namespace tessora {

std::optional<std::uint64_t> X11ShortcutChords::clipboardChord(std::string_view windowClass) {
    if (!TerminalApplications::isTerminal(windowClass)) return EventFlag::control;
    if (TerminalApplications::copiesWithControlShift(windowClass)) return EventFlag::control | EventFlag::shift;
    return std::nullopt;
}

}  // namespace tessora
