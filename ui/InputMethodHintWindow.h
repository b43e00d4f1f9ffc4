#pragma once

#include <QString>
#include <QWidget>

namespace tessora {

// Shown on a Wayland desktop where the Tessora addon does not run inside the Fcitx5 input
// method framework: there no program outside it can see the keys, so the window says how
// to turn the input method on for the desktop at hand.
class InputMethodHintWindow : public QWidget {
    Q_OBJECT

public:
    // The desktop as XDG_CURRENT_DESKTOP names it ("KDE", "GNOME", "sway", …).
    explicit InputMethodHintWindow(const QString& desktop, QWidget* parent = nullptr);

    // The steps for that desktop, as rich text.
    static QString steps(const QString& desktop);
};

}  // namespace tessora
