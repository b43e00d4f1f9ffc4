#include "ui/ShortcutText.h"

#include "platform/KeyCodes.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <utility>

namespace tessora {

namespace {

using Symbol = std::pair<std::uint64_t, const char*>;  // event flag, its symbol

constexpr std::array modifierSymbols{
    Symbol{EventFlag::control, "⌃"},
    Symbol{EventFlag::alt, "⌥"},
    Symbol{EventFlag::shift, "⇧"},
    Symbol{EventFlag::super, "⌘"},
};

using Name = std::pair<std::int64_t, const char*>;  // project key code, its name

// The keys a hotkey is usually made with; Space, the only word, is translated apart.
constexpr std::array keyNames{
    Name{36, "↩"}, Name{48, "⇥"}, Name{53, "⎋"}, Name{0, "A"},  Name{11, "B"}, Name{8, "C"},
    Name{2, "D"},  Name{14, "E"}, Name{3, "F"},  Name{5, "G"},  Name{4, "H"},  Name{34, "I"},
    Name{38, "J"}, Name{40, "K"}, Name{37, "L"}, Name{46, "M"}, Name{45, "N"}, Name{31, "O"},
    Name{35, "P"}, Name{12, "Q"}, Name{15, "R"}, Name{1, "S"},  Name{17, "T"}, Name{32, "U"},
    Name{9, "V"},  Name{13, "W"}, Name{7, "X"},  Name{16, "Y"}, Name{6, "Z"},
};

QString keyName(std::int64_t keyCode) {
    if (keyCode == KeyCode::space) {
        return QCoreApplication::translate("ShortcutText", "Space");
    }
    const auto* name = std::ranges::find(keyNames, keyCode, &Name::first);
    if (name != keyNames.end()) {
        return QString::fromUtf8(name->second);
    }
    //: A key without a name of its own, by its number
    return QCoreApplication::translate("ShortcutText", "key%1").arg(keyCode);
}

}  // namespace

QString combinationText(std::uint64_t modifiers, std::int64_t keyCode) {
    if (modifiers == 0 && keyCode == 0) {
        //: No key combination has been recorded
        return QCoreApplication::translate("ShortcutText", "Not set");
    }
    QString text;
    for (const auto& [flag, symbol] : modifierSymbols) {
        if (modifiers & flag) text += QString::fromUtf8(symbol);
    }
    return text + keyName(keyCode);
}

}  // namespace tessora
