#pragma once

#include "pipeline/HotkeyTrigger.h"
#include "support/Observation.h"
#include "ui/SettingsGroup.h"

class QComboBox;
class QLabel;

namespace tessora {

class AlertSound;
class HotkeySettings;
class ShortcutRecorderField;
class SystemSettings;

// The hotkey: which kind of trigger, and for a custom one the combination's recorder. It
// follows the stored choice wherever it is changed from.
class HotkeySettingsSection : public SettingsGroup {
    Q_OBJECT

public:
    // The settings, the desktop's settings (its layout switch) and the alert sound (the
    // recorder's answer to a press without a modifier) must outlive the section.
    HotkeySettingsSection(HotkeySettings& hotkey, const SystemSettings& system, AlertSound& beep,
                          QWidget* parent = nullptr);

private:
    QWidget* pickerRow();
    void choose(HotkeyTrigger::Kind kind);
    void follow(const HotkeyTrigger& trigger);
    void placeRecorder(const HotkeyTrigger& trigger);
    bool isLayoutSwitch(const HotkeyTrigger& trigger) const;

    HotkeySettings& hotkey_;
    const SystemSettings& system_;
    AlertSound& beep_;
    QComboBox* picker_;
    QLabel* fnNote_;
    QLabel* switchNote_;
    ShortcutRecorderField* recorder_ = nullptr;  // while the trigger is a combination
    Observation observation_;
};

}  // namespace tessora
