/*
 * Puts a caption beside a checkbox, and links the checkbox to a callback one way and to setChecked
 * the other.
 */
#include "ui/SettingsToggleRow.h"

#include "ui/SettingsText.h"

#include <QCheckBox>
#include <QHBoxLayout>

namespace tessora {

SettingsToggleRow::SettingsToggleRow(const QString& switchName, const QString& title, const QString& explanation,
                                     bool checked, std::function<void(bool)> onToggle, QWidget* parent)
    : QWidget(parent), switch_(new QCheckBox) {
    switch_->setObjectName(switchName);
    switch_->setChecked(checked);
    switch_->setAccessibleName(title);
    // Must be clicked, not toggled: toggled also fires on setChecked, which would send the model's
    // own value back to it.
    connect(switch_, &QCheckBox::clicked, this, std::move(onToggle));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsCaption(title, settingsNote(explanation)), 1);
    // Keeps the switch level with the title when the explanation wraps.
    layout->addWidget(switch_, 0, Qt::AlignTop);
}

void SettingsToggleRow::setChecked(bool checked) { switch_->setChecked(checked); }

}  // namespace tessora
