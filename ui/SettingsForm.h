#pragma once

#include "support/Observation.h"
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

    Observation autoSwitchObservation_;
    Observation launchAtLoginObservation_;
};

}  // namespace tessora
