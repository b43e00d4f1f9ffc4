/*
 * Builds a window of fixed-width labels and a Close button that tells a Wayland user how to get
 * Fcitx 5 running. The constructor puts one desktop-specific paragraph from steps() between fixed
 * ones, and steps() picks it by looking for known names in the desktop string. The text is settled
 * at construction and does not change afterwards.
 */
#include "ui/InputMethodHintWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr int padding = 24;
constexpr int textWidth = 460;

// Matches a substring in any letter case, so "ubuntu:GNOME" and "gnome" both count as GNOME
// without splitting the list.
bool names(const QString& desktop, const char* name) { return desktop.contains(QLatin1String(name), Qt::CaseInsensitive); }

}  // namespace

InputMethodHintWindow::InputMethodHintWindow(const QString& desktop, QWidget* parent) : QWidget(parent) {
    setWindowTitle(tr("Tessora"));
    auto* title = new QLabel(tr("<b>Turn on the Fcitx 5 input method</b>"));
    auto* why = new QLabel(tr("On Wayland only the input method sees what you type. Tessora works inside Fcitx 5: "
                              "install the package <tt>tessora</tt> (it brings the Fcitx 5 addon), then:"));
    auto* how = new QLabel(steps(desktop));
    auto* after = new QLabel(tr("Add \"Keyboard - English (US)\" and \"Keyboard - Russian\" to the current group in "
                                "Fcitx 5's configuration, then start Tessora again."));
    for (QLabel* label : {title, why, how, after}) {
        label->setWordWrap(true);
        // Lets the user copy the commands and the package name with the mouse.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setFixedWidth(textWidth);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role in QDialogButtonBox, so a click arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    // A braced list needs a single element type, hence the casts to QWidget.
    for (QWidget* part : {static_cast<QWidget*>(title), static_cast<QWidget*>(why), static_cast<QWidget*>(how),
                          static_cast<QWidget*>(after), static_cast<QWidget*>(buttons)}) {
        layout->addWidget(part);
    }
}

QString InputMethodHintWindow::steps(const QString& desktop) {
    if (names(desktop, "KDE")) {
        return tr("System Settings → Keyboard → Virtual Keyboard → choose <b>Fcitx 5</b>.");
    }
    if (names(desktop, "GNOME")) {
        return tr("Run <tt>im-config -n fcitx5</tt> in a terminal, then log out and in again.");
    }
    if (names(desktop, "sway") || names(desktop, "wlroots") || names(desktop, "Hyprland")) {
        return tr("Add <tt>exec fcitx5 -d --replace</tt> to your compositor's configuration and reload it.");
    }
    // An empty or unknown desktop name ends here, so the window still has instructions to show.
    return tr("Make Fcitx 5 your input method (<tt>im-config -n fcitx5</tt> on Debian and Ubuntu) and start it "
              "with your session, then log out and in again.");
}

}  // namespace tessora
