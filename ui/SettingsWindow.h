#pragma once

#include "support/Observation.h"

#include <QString>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace tessora {

class KeyboardAccessManager;
class AlertSound;
class AutoreplaceStore;
class AutoSwitchSettings;
class ExclusionSettings;
class HotkeySettings;
class LaunchAtLoginManager;
class LearnedDictionary;
class SystemSettings;
class KeyboardAccessService;
class Workspace;

// The settings window: while the program may not watch the keyboard only the way to let it,
// otherwise every setting. It changes over as soon as the permission manager's check finds
// the permission gone or back. Each page is made the first time it is needed and kept, so
// that a check never pulls a page away from under a dialog it opened.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    // All of them outlive the window.
    struct Models {
        KeyboardAccessManager& permission;
        KeyboardAccessService& access;
        LaunchAtLoginManager& launchAtLogin;
        AutoSwitchSettings& autoSwitch;
        HotkeySettings& hotkey;
        AutoreplaceStore& autoreplace;
        ExclusionSettings& exclusions;
        LearnedDictionary& dictionary;
        const Workspace& workspace;
        const SystemSettings& systemSettings;
        AlertSound& alertSound;
        std::function<void()> showDictionary;  // the "Open…" button
        QString version;                       // empty: none
        // Which part of Tessora watches the keys, and why; empty: not told.
        QString backend{};
        // The keyboard layouts there are to switch between; with fewer than two the window
        // says how to add one.
        int layoutCount = 2;
        bool layoutsAreFcitxInputMethods = false;
        // No accessibility bus tells which fields are password fields.
        bool passwordFieldsUnseen = false;
        // Qt applications and web pages hide which fields take passwords while the desktop's
        // accessibility is off; the window offers to turn it on, which this does.
        bool someApplicationsHideTheirFields = false;
        std::function<void()> askApplicationsToDescribeFields{};
    };

    explicit SettingsWindow(Models models, QWidget* parent = nullptr);

private:
    void present(bool granted);
    QWidget* settingsPage();
    QWidget* statusLine();
    QWidget* keyboardLine();
    QWidget* accessibilityOffer();

    Models models_;
    QStackedLayout* pages_;
    QWidget* settings_ = nullptr;
    QWidget* permission_ = nullptr;
    Observation permissionObservation_;
};

}  // namespace tessora
