/*
 * Picks one paragraph of rich-text instructions by testing the desktop name against known desktops
 * in turn; the first match returns.
 */
#include "ui/LayoutSetupHint.h"

#include <QStringList>

namespace tessora {

namespace {

// XDG_CURRENT_DESKTOP is a colon-separated list ("ubuntu:GNOME").
bool names(const QString& desktop, const char* name) {
    // Whole entries are compared, in any letter case: "ubuntu:gnome" splits in two and the second
    // matches GNOME, while "GNOME-Classic" alone would not.
    return desktop.split(QLatin1Char(':')).contains(QLatin1String(name), Qt::CaseInsensitive);
}

}  // namespace

QString LayoutSetupHint::steps(const QString& desktop, bool insideFcitx) {
    // Tested first because under Fcitx 5 the layouts are its input methods, whatever the desktop.
    if (insideFcitx) {
        return tr("Add the keyboard of your other language to Fcitx 5's input methods (<tt>fcitx5-configtool</tt>), "
                  "for example “Keyboard - Russian”.");
    }
    if (names(desktop, "GNOME")) return tr("Settings → Keyboard → Input Sources → <b>+</b>, and add your other language.");
    if (names(desktop, "KDE")) {
        return tr("System Settings → Keyboard → Layouts: turn on “Configure layouts” and add your other language.");
    }
    if (names(desktop, "XFCE")) {
        return tr("Settings → Keyboard → Layout: turn off “Use system defaults” and add your other language.");
    }
    if (names(desktop, "X-Cinnamon") || names(desktop, "MATE")) {
        return tr("The desktop's keyboard settings → Layouts → <b>+</b>, and add your other language.");
    }
    // An empty name or a desktop not listed above ends here, with steps that need no settings
    // program.
    return tr("Add it to your session's start-up, for example <tt>setxkbmap -layout us,ru -option "
              "grp:alt_shift_toggle</tt>, or set <tt>XKBLAYOUT=\"us,ru\"</tt> in <tt>/etc/default/keyboard</tt>.");
}

}  // namespace tessora
