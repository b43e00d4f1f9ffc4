#include "ui/ShortcutText.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbLayout.h"

#include <QCoreApplication>

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <memory>
#include <string_view>
#include <utility>

namespace tessora {

namespace {

using Label = std::pair<std::uint64_t, const char*>;  // event flag, its name

constexpr std::array modifierLabels{
    Label{EventFlag::control, "Ctrl"},
    Label{EventFlag::alt, "Alt"},
    Label{EventFlag::shift, "Shift"},
    Label{EventFlag::super, "Super"},
};

using Spelling = std::pair<std::string_view, const char*>;  // XKB's name, as desktops write it

// XKB's names that read oddly in a shortcut; the others read as they are, "_" a space.
constexpr std::array spellings{
    Spelling{"BackSpace", "Backspace"},
    Spelling{"Prior", "Page Up"},
    Spelling{"Next", "Page Down"},
};

// The names are the US layout's: a shortcut goes by the key's place, whatever it types
// on the user's layouts.
const XkbLayout* usLayout() {
    static const std::unique_ptr<XkbLayout> us = XkbLayout::compile("us");
    return us.get();
}

// A key that types a visible character is named by it, in capitals ("K", "-"); the
// others by their symbol's name.
QString symbolName(std::uint32_t keysym) {
    if (keysym == XKB_KEY_space) return QCoreApplication::translate("ShortcutText", "Space");
    const char32_t character = xkb_keysym_to_utf32(keysym);
    if (character > U' ' && character != U'\x7f') return QString::fromUcs4(&character, 1).toUpper();
    std::array<char, 64> name{};
    if (xkb_keysym_get_name(keysym, name.data(), name.size()) <= 0) return {};
    const std::string_view spelled(name.data());
    for (const auto& [xkbName, label] : spellings) {
        if (spelled == xkbName) return QString::fromUtf8(label);
    }
    return QString::fromUtf8(spelled.data(), static_cast<qsizetype>(spelled.size())).replace(u'_', u' ');
}

QString keyName(std::uint16_t keyCode) {
    const XkbLayout* us = usLayout();
    const auto keysym = us ? us->keysym(keyCode) : std::nullopt;
    const QString name = keysym ? symbolName(*keysym) : QString();
    //: A key without a name of its own, by its number
    return name.isEmpty() ? QCoreApplication::translate("ShortcutText", "key%1").arg(keyCode) : name;
}

}  // namespace

QString combinationText(std::uint64_t modifiers, std::optional<std::uint16_t> keyCode) {
    if (!keyCode) {
        //: No key combination has been recorded
        return QCoreApplication::translate("ShortcutText", "Not set");
    }
    QString text;
    for (const auto& [flag, label] : modifierLabels) {
        if (modifiers & flag) text += QString::fromUtf8(label) + u'+';
    }
    return text + keyName(*keyCode);
}

}  // namespace tessora
