#include "ui/HotkeySettingsSection.h"

#include "pipeline/HotkeySettings.h"
#include "platform/KeyCodes.h"
#include "platform/SystemSettings.h"
#include "ui/SettingsText.h"
#include "ui/ShortcutRecorderField.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessora {

namespace {

using Kind = HotkeyTrigger::Kind;

// Below the picker row.
constexpr int recorderRow = 1;

}  // namespace

HotkeySettingsSection::HotkeySettingsSection(HotkeySettings& hotkey, const SystemSettings& system, AlertSound& beep,
                                             QWidget* parent)
    : SettingsGroup(tr("Shortcut"), parent),
      hotkey_(hotkey),
      system_(system),
      beep_(beep),
      picker_(new QComboBox),
      fnNote_(settingsNote(tr("Note: most keyboards handle Fn themselves, so the system may never see its tap."))),
      switchNote_(settingsNote(tr("Note: this is also your keyboard's layout switch. Pressing it switches the layout, "
                                  "and Tessora leaves it to the system; choose another."))) {
    switchNote_->setObjectName(QStringLiteral("layoutSwitchNote"));
    rows()->addWidget(pickerRow());
    rows()->addWidget(fnNote_);
    rows()->addWidget(switchNote_);
    setFooter(tr("Fires manual conversion of the selection or last word, and undoes the last auto-switch."));
    // Comes after the rows are added, because placeRecorder inserts at a fixed index that counts
    // on the picker row being there already. This first call shows the stored trigger; later ones
    // come from the observer.
    follow(hotkey_.trigger());
    const auto token = hotkey_.addTriggerObserver([this](const HotkeyTrigger& trigger) { follow(trigger); });
    // The token identifies this section's observer for removal; left registered, it would call
    // follow on a destroyed section.
    observation_ = Observation([&hotkey, token] { hotkey.removeTriggerObserver(token); });
}

QWidget* HotkeySettingsSection::pickerRow() {
    picker_->setObjectName(QStringLiteral("trigger"));
    const std::pair<Kind, QString> choices[] = {
        {Kind::altTap, tr("Tap Alt")},
        {Kind::doubleAltTap, tr("Double-tap Alt")},
        {Kind::fnTap, tr("Tap Fn")},
        {Kind::customCombo, tr("Custom shortcut")},
    };
    for (const auto& [kind, label] : choices) picker_->addItem(label, static_cast<int>(kind));
    // Only the user's choices: the picker showing a changed setting must not set it again.
    connect(picker_, &QComboBox::activated, this,
            [this](int index) { choose(static_cast<Kind>(picker_->itemData(index).toInt())); });

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = settingsLabel(tr("Trigger"), settingsTitleSize);
    label->setBuddy(picker_);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(picker_);
    return row;
}

void HotkeySettingsSection::choose(Kind kind) {
    if (kind != Kind::customCombo) {
        hotkey_.setTrigger(HotkeyTrigger{kind});
    } else if (hotkey_.trigger().kind != Kind::customCombo) {
        // No combination yet: the recorder shows up empty and waits for one.
        hotkey_.setTrigger(HotkeyTrigger::customCombo(0, std::nullopt));
    }
}

void HotkeySettingsSection::follow(const HotkeyTrigger& trigger) {
    // A kind without an entry gives index -1, which leaves the picker with no selection.
    picker_->setCurrentIndex(picker_->findData(static_cast<int>(trigger.kind)));
    fnNote_->setVisible(trigger.kind == Kind::fnTap);
    switchNote_->setVisible(isLayoutSwitch(trigger));
    placeRecorder(trigger);
}

// An Alt tap collides when Alt alone switches the layout (grp:lalt_toggle).
bool HotkeySettingsSection::isLayoutSwitch(const HotkeyTrigger& trigger) const {
    switch (trigger.kind) {
        case Kind::altTap:
        case Kind::doubleAltTap:
            return system_.switchesLayout(KeyCode::leftAlt, 0);
        case Kind::customCombo:
            return trigger.keyCode && system_.switchesLayout(*trigger.keyCode, trigger.modifiers);
        case Kind::fnTap:
            return false;
    }
    return false;
}

void HotkeySettingsSection::placeRecorder(const HotkeyTrigger& trigger) {
    if (trigger.kind != Kind::customCombo) {
        delete recorder_;
        recorder_ = nullptr;
    } else if (recorder_) {
        recorder_->setCombination(trigger.modifiers, trigger.keyCode);
    } else {
        recorder_ = new ShortcutRecorderField(
            trigger.modifiers, trigger.keyCode,
            [this](std::uint64_t modifiers, std::uint16_t keyCode) {
                hotkey_.setTrigger(HotkeyTrigger::customCombo(modifiers, keyCode));
            },
            beep_);
        rows()->insertWidget(recorderRow, recorder_);
    }
}

}  // namespace tessora
