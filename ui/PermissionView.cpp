/*
 * Lays out a centred column of explanation with two buttons. Try Again only sends a request
 * through KeyboardAccessManager's static requestAccess(); the view keeps no permission state and
 * does not change when access arrives, which is left to whoever shows it. The help button opens a
 * blocking message box.
 */
#include "ui/PermissionView.h"

#include "ui/KeyboardAccessManager.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr double titleScale = 1.6;
constexpr int spacing = 12;
constexpr int padding = 32;

QLabel* centredLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

}  // namespace

PermissionView::PermissionView(KeyboardAccessService& access, QWidget* parent) : QWidget(parent), access_(access) {
    auto* title = centredLabel(tr("Keyboard Access Required"));
    QFont large = title->font();
    // Scaled from the font in use, so a 10-point default gives a 16-point title.
    large.setPointSizeF(large.pointSizeF() * titleScale);
    large.setWeight(QFont::DemiBold);
    title->setFont(large);

    auto* subtitle = centredLabel(tr("Grant access to enable text conversions"));
    // A palette role instead of a fixed colour, so the text follows light and dark themes.
    subtitle->setForegroundRole(QPalette::PlaceholderText);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    auto* caption = centredLabel(tr("If it still fails:").toUpper());
    caption->setForegroundRole(QPalette::PlaceholderText);

    auto* instructions = centredLabel(tr("Close the program that <b>holds the keyboard</b> (a screen locker, a "
                                         "full-screen game or a remote desktop), then try again."));
    instructions->setTextFormat(Qt::RichText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(spacing);
    // Paired with the stretch at the end, this keeps the column vertically centred when the window
    // is tall.
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(subtitle);
    layout->addWidget(tryAgainButton(), 0, Qt::AlignHCenter);
    layout->addWidget(divider);
    layout->addWidget(caption);
    layout->addWidget(instructions);
    layout->addWidget(helpButton(), 0, Qt::AlignHCenter);
    layout->addStretch();
}

QPushButton* PermissionView::tryAgainButton() {
    auto* button = new QPushButton(QIcon::fromTheme(QStringLiteral("view-refresh")), tr("Try Again"));
    button->setObjectName(QStringLiteral("tryAgain"));
    button->setDefault(true);
    // The returned answer is dropped here; the manager's next check publishes the change.
    connect(button, &QPushButton::clicked, this, [this] { KeyboardAccessManager::requestAccess(access_); });
    // Outside a dialog a default button only looks the part; Return has to be wired here.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Key_Return is the main key and Key_Enter the keypad's. A QShortcut is window-wide by
        // default, so neither needs the button to have the focus.
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, button, &QPushButton::click);
    }
    return button;
}

QPushButton* PermissionView::helpButton() {
    auto* button = new QPushButton(QIcon::fromTheme(QStringLiteral("help-contents")), tr("Need help?"));
    button->setObjectName(QStringLiteral("help"));
    button->setFlat(true);
    QPalette palette = button->palette();
    // The button's text is drawn with ButtonText, so that entry of its own palette is overwritten
    // with the muted colour.
    palette.setColor(QPalette::ButtonText, palette.color(QPalette::PlaceholderText));
    button->setPalette(palette);
    connect(button, &QPushButton::clicked, this, &PermissionView::showHelp);
    return button;
}

void PermissionView::showHelp() {
    const QString title = tr("How to Give Tessora the Keyboard");
    QMessageBox box(QMessageBox::Information, title, title, QMessageBox::Ok, this);
    box.setInformativeText(tr("1. Close or unlock the program that holds the keyboard\n"
                              "2. Make sure you are in an X11 session, not Wayland\n"
                              "3. Click \"Try Again\"\n"
                              "4. Restart the app if needed",
                              "keyboard access help steps"));
    // Runs its own event loop and returns when the box is closed, so the box can live on the
    // stack.
    box.exec();
}

}  // namespace tessora
