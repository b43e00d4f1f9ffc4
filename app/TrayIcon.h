#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

namespace tessora {

// The tray icon and its menu: the application's only permanent face. Where the desktop has
// no tray the menu still exists, and the program runs without showing it.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> togglePause;
        std::function<void()> openSettings;
        std::function<void()> checkForUpdates;
        std::function<void()> quitApp;
    };

    // The icon, not yet with its menu; shown in the tray when there is one.
    TrayIcon();

    void buildMenu(const Actions& actions);
    // The icon for the state; the pause item's title, and its enabling by the permission.
    void update(bool active, bool paused, bool granted);
    // The current layout's short name ("US", "RU") on the icon, as layout indicators show it.
    void showLayout(const QString& shortName);
    // Which part of Tessora watches the keys: the menu's first line, and why: its tooltip
    // and the icon's.
    void showBackend(const QString& summary, const QString& explanation);

    QMenu& menu() { return menu_; }
    QAction* pauseItem() const { return pauseItem_; }
    QAction* backendItem() const { return backendItem_; }
    // "TrayActive" or "TrayInactive".
    const QString& iconName() const { return iconName_; }
    const QString& layoutName() const { return layoutName_; }
    bool isInTray() const { return tray_.isVisible(); }

private:
    QAction* addItem(const QString& title, const std::function<void()>& action);
    void refreshIcon();

    QSystemTrayIcon tray_;
    QMenu menu_;
    QAction* pauseItem_ = nullptr;
    QAction* backendItem_ = nullptr;
    QString iconName_;
    QString layoutName_;
};

}  // namespace tessora
