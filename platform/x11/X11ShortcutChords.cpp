#include "platform/x11/X11ShortcutChords.h"

#include "platform/KeyCodes.h"
#include "platform/TerminalApplications.h"

namespace tessora {

namespace {

constexpr std::uint16_t keyC = 8;
constexpr std::uint16_t keyV = 9;

}  // namespace

std::optional<std::uint64_t> X11ShortcutChords::flagsFor(std::uint16_t keyCode, std::uint64_t flags,
                                                         std::string_view windowClass) {
    if ((flags & EventFlag::super) == 0) return flags;
    const std::uint64_t asControl = (flags & ~EventFlag::super) | EventFlag::control;
    if (!TerminalApplications::isTerminal(windowClass)) return asControl;
    if (TerminalApplications::copiesWithControlShift(windowClass) && (keyCode == keyC || keyCode == keyV)) {
        return asControl | EventFlag::shift;
    }
    return std::nullopt;
}

}  // namespace tessora
