#include "ui/ShortcutText.h"

#include "platform/KeyCodes.h"

#include <QCoreApplication>

#include <linux/input-event-codes.h>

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
    Name{KEY_ENTER, "↩"}, Name{KEY_TAB, "⇥"}, Name{KEY_ESC, "⎋"}, Name{KEY_A, "A"}, Name{KEY_B, "B"},
    Name{KEY_C, "C"},     Name{KEY_D, "D"},   Name{KEY_E, "E"},   Name{KEY_F, "F"}, Name{KEY_G, "G"},
    Name{KEY_H, "H"},     Name{KEY_I, "I"},   Name{KEY_J, "J"},   Name{KEY_K, "K"}, Name{KEY_L, "L"},
    Name{KEY_M, "M"},     Name{KEY_N, "N"},   Name{KEY_O, "O"},   Name{KEY_P, "P"}, Name{KEY_Q, "Q"},
    Name{KEY_R, "R"},     Name{KEY_S, "S"},   Name{KEY_T, "T"},   Name{KEY_U, "U"}, Name{KEY_V, "V"},
    Name{KEY_W, "W"},     Name{KEY_X, "X"},   Name{KEY_Y, "Y"},   Name{KEY_Z, "Z"},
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
