/*
 * Shows the program's state as a tray icon with a menu behind it. Changes of state and of layout
 * are remembered as two names, and the picture is drawn again from both when either one changes.
 * The menu is filled in a separate step after construction; until then a state change reaches the
 * icon alone.
 */
#include "app/TrayIcon.h"

#include "support/Logger.h"

#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace tessora {

TrayIcon::TrayIcon() {
    // The remembered icon name starts empty, so this first call differs from it and draws the
    // inactive picture before the icon is shown.
    update(false, false, false);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        logger().info("no system tray on this desktop: running without the tray icon");
        return;
    }
    // Most trays open the menu on a right click only; a left click should reach it too.
    connect(&tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) menu_.popup(QCursor::pos());
    });
    tray_.show();
}

void TrayIcon::buildMenu(const Actions& actions) {
    pauseItem_ = addItem(tr("Pause Tessora"), actions.togglePause);
    menu_.addSeparator();
    addItem(tr("Settings"), actions.openSettings);
    addItem(tr("Check for Updates…"), actions.checkForUpdates);
    menu_.addSeparator();
    addItem(tr("Quit Tessora"), actions.quitApp);
    tray_.setContextMenu(&menu_);
}

QAction* TrayIcon::addItem(const QString& title, const std::function<void()>& action) {
    QAction* item = menu_.addAction(title);
    // The lambda keeps its own copy of the action, so the Actions given to buildMenu need not
    // outlive that call. The action must not be empty, as calling an empty std::function throws.
    connect(item, &QAction::triggered, this, [action] { action(); });
    return item;
}

void TrayIcon::update(bool active, bool paused, bool granted) {
    const QString name = active ? QStringLiteral("TrayActive") : QStringLiteral("TrayInactive");
    if (name != iconName_) {
        iconName_ = name;
        refreshIcon();
    }
    // Null until buildMenu has run, as it is during the constructor's call.
    if (!pauseItem_) return;
    pauseItem_->setText(paused ? tr("Resume Tessora") : tr("Pause Tessora"));
    pauseItem_->setEnabled(granted);
}

void TrayIcon::showBackend(const QString& summary, const QString& explanation) {
    if (!backendItem_) {
        backendItem_ = new QAction(&menu_);
        backendItem_->setEnabled(false);
        // A null first makes insertAction and insertSeparator append, so this works before
        // buildMenu as well as after it; either way the line ends up on top.
        QAction* first = menu_.actions().isEmpty() ? nullptr : menu_.actions().first();
        menu_.insertAction(first, backendItem_);
        menu_.insertSeparator(first);
    }
    backendItem_->setText(summary);
    backendItem_->setToolTip(explanation);
    menu_.setToolTipsVisible(true);
    tray_.setToolTip(explanation);
}

void TrayIcon::showLayout(const QString& shortName) {
    if (shortName == layoutName_) return;
    layoutName_ = shortName;
    refreshIcon();
}

// The state's picture with the layout's name across its lower half.
void TrayIcon::refreshIcon() {
    constexpr int size = 64;
    QPixmap picture = QIcon(QStringLiteral(":/icons/%1.svg").arg(iconName_)).pixmap(size, size);
    if (!layoutName_.isEmpty()) {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect band(0, size / 2, size, size / 2);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 190));
        painter.drawRoundedRect(band, 8, 8);
        QFont font = painter.font();
        font.setBold(true);
        // Integer arithmetic: 64 * 2 / 5 is 25 pixels, inside the band's 32.
        font.setPixelSize(size * 2 / 5);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(band, Qt::AlignCenter, layoutName_);
    }
    tray_.setIcon(QIcon(picture));
    const QString state = iconName_ == QStringLiteral("TrayActive") ? tr("Tessora") : tr("Tessora (inactive)");
    tray_.setToolTip(layoutName_.isEmpty() ? state : QStringLiteral("%1 — %2").arg(state, layoutName_));
}

}  // namespace tessora
