#include "ui/SettingsRuleRow.h"

#include "data/AutoreplaceStore.h"
#include "ui/SettingsElidedLabel.h"
#include "ui/RemoveButton.h"
#include "ui/SettingsText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

namespace tessora {

namespace {

constexpr int textSize = 12;
constexpr int arrowSize = 9;

}  // namespace

SettingsRuleRow::SettingsRuleRow(AutoreplaceRule rule, AutoreplaceStore& store, QWidget* parent) : QWidget(parent) {
    const QString trigger = QString::fromStdString(rule.trigger);
    auto* enabled = new QCheckBox;
    enabled->setObjectName(QStringLiteral("ruleEnabled"));
    enabled->setChecked(rule.enabled);
    enabled->setAccessibleName(trigger);
    connect(enabled, &QCheckBox::clicked, this, [&store, rule](bool on) {
        AutoreplaceRule changed = rule;
        changed.enabled = on;
        store.update(changed);
    });

    QLabel* triggerLabel = settingsCodeLabel(trigger, textSize, QFont::Medium);
    auto* replacement = new SettingsElidedLabel(QString::fromStdString(rule.replacement));
    setPixelSize(replacement, textSize);
    // A file written by hand may hold a replacement the store never fires.
    const auto control = AutoreplaceRule::firstControlCharacter(rule.replacement);
    if (!rule.enabled || control) {
        makeSecondary(triggerLabel);
        makeSecondary(replacement);
    }
    if (control) {
        enabled->setEnabled(false);
        setToolTip(tr("This rule never fires: its replacement holds the control character %1, which would be "
                      "pressed as a key. Remove the rule and add it again without it.")
                       .arg(QString::fromStdString(AutoreplaceRule::describeControlCharacter(*control))));
    }

    auto* remove = new RemoveButton;
    connect(remove, &QToolButton::clicked, this, [&store, id = rule.id] { store.remove(id); });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(enabled);
    layout->addWidget(triggerLabel);
    layout->addWidget(settingsLabel(QStringLiteral("→"), arrowSize));
    layout->addWidget(replacement, 1);
    layout->addWidget(remove);
}

}  // namespace tessora
