#include "app/StatusItem.h"

#include "support/Logger.h"

#include <QCursor>
#include <QIcon>

namespace tessora {

StatusItem::StatusItem() {
    // Gives the tray a picture before it is shown. The stored name is still empty, so this first
    // call always draws.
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

void StatusItem::buildMenu(const Actions& actions) {
    pauseItem_ = addItem(tr("Pause Tessora"), actions.togglePause);
    menu_.addSeparator();
    addItem(tr("Settings"), actions.openPrefs);
    addItem(tr("Check for Updates…"), actions.checkForUpdates);
    menu_.addSeparator();
    addItem(tr("Quit Tessora"), actions.quitApp);
    tray_.setContextMenu(&menu_);
}

QAction* StatusItem::addItem(const QString& title, const std::function<void()>& action) {
    QAction* item = menu_.addAction(title);
    // The action is captured by copy, because the Actions passed to buildMenu() need not outlive
    // that call.
    connect(item, &QAction::triggered, this, [action] { action(); });
    return item;
}

void StatusItem::update(bool active, bool paused, bool granted) {
    const QString name = active ? QStringLiteral("MenuBarActive") : QStringLiteral("MenuBarInactive");
    if (name != iconName_) {
        iconName_ = name;
        tray_.setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(name)));
        tray_.setToolTip(active ? tr("Tessora") : tr("Tessora (inactive)"));
    }
    if (!pauseItem_) return;
    pauseItem_->setText(paused ? tr("Resume Tessora") : tr("Pause Tessora"));
    pauseItem_->setEnabled(granted);
}

}  // namespace tessora
