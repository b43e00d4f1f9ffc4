#pragma once

#include "ui/SettingsObservation.h"
#include "ui/SettingsWindow.h"

#include <QWidget>

namespace tessora {

class SettingsGroup;

// The settings' sections, top to bottom. The short ones that only explain or hold one
// switch are made here; the others are sections of their own.
class SettingsForm : public QWidget {
    Q_OBJECT

public:
    // The models must outlive the form.
    explicit SettingsForm(const SettingsWindow::Models& models, QWidget* parent = nullptr);

private:
    SettingsGroup* howItWorks();
    SettingsGroup* automatic(AutoSwitchSettings& autoSwitch);
    SettingsGroup* general(LaunchAtLoginManager& launchAtLogin);
    SettingsGroup* about();

    SettingsObservation autoSwitchObservation_;
    SettingsObservation launchAtLoginObservation_;
};

}  // namespace tessora
