#include "ui/AutoreplaceSettingsSection.h"

#include "ui/SettingsRowList.h"
#include "ui/SettingsRuleRow.h"
#include "ui/SettingsText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tessora {

namespace {

constexpr int triggerWidth = 90;
constexpr int entrySpacing = 8;

// Spaces and tabs only: a trigger of line breaks is the store's to refuse.
bool isBlank(QChar character) { return character == u'\t' || character.category() == QChar::Separator_Space; }

}  // namespace

AutoreplaceSettingsSection::AutoreplaceSettingsSection(AutoreplaceStore& store, QWidget* parent)
    : SettingsGroup(tr("Autoreplace"), parent),
      store_(store),
      rules_(new SettingsRowList),
      trigger_(new QLineEdit),
      replacement_(new QLineEdit),
      add_(new QPushButton(tr("Add"))),
      refusal_(settingsNote({})) {
    rows()->addWidget(settingsNote(
        tr("Type a short trigger, get the full text. Expansion happens when you finish the word (space or "
           "punctuation).")));
    rows()->addWidget(rules_);
    rows()->addWidget(entryRow());
    refusal_->setObjectName(QStringLiteral("replacementRefused"));
    refusal_->hide();
    rows()->addWidget(refusal_);
    listRules(store_.rules());
    observation_ = Observation::of(store_, [this](const AutoreplaceStore::Rules& rules) { listRules(rules); });
}

QWidget* AutoreplaceSettingsSection::entryRow() {
    trigger_->setObjectName(QStringLiteral("newTrigger"));
    trigger_->setPlaceholderText(tr("trigger"));
    trigger_->setFixedWidth(triggerWidth);
    replacement_->setObjectName(QStringLiteral("newReplacement"));
    replacement_->setPlaceholderText(tr("replacement"));
    add_->setObjectName(QStringLiteral("add"));
    add_->setEnabled(false);
    for (QLineEdit* field : {trigger_, replacement_}) {
        connect(field, &QLineEdit::textChanged, this, &AutoreplaceSettingsSection::entryChanged);
        connect(field, &QLineEdit::returnPressed, this, &AutoreplaceSettingsSection::add);
    }
    connect(add_, &QPushButton::clicked, this, &AutoreplaceSettingsSection::add);

    auto* arrow = new QLabel(QStringLiteral("→"));
    makeSecondary(arrow);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(entrySpacing);
    layout->addWidget(trigger_);
    layout->addWidget(arrow);
    layout->addWidget(replacement_, 1);
    layout->addWidget(add_);
    return row;
}

void AutoreplaceSettingsSection::listRules(const AutoreplaceStore::Rules& rules) {
    std::vector<QWidget*> ruleRows;
    // Each call makes a new row for every rule, changed or not, so a row widget should not be
    // remembered across calls.
    for (const AutoreplaceRule& rule : rules) ruleRows.push_back(new SettingsRuleRow(rule, store_));
    rules_->replaceRows(ruleRows);
}

void AutoreplaceSettingsSection::entryChanged() {
    const auto control = AutoreplaceRule::firstControlCharacter(replacement_->text().toStdString());
    if (control) {
        refusal_->setText(tr("The replacement holds the control character %1. A replacement is typed as text, and "
                             "this would be pressed as a key and change the text around it: remove it to add the "
                             "rule.")
                              .arg(QString::fromStdString(AutoreplaceRule::describeControlCharacter(*control))));
    }
    refusal_->setVisible(control.has_value());
    add_->setEnabled(canAdd());
}

bool AutoreplaceSettingsSection::canAdd() const {
    const QString trigger = trigger_->text();
    const QString replacement = replacement_->text();
    return !std::all_of(trigger.begin(), trigger.end(), isBlank) && !replacement.isEmpty() &&
           !AutoreplaceRule::firstControlCharacter(replacement.toStdString());
}

void AutoreplaceSettingsSection::add() {
    if (!canAdd()) return;
    // Nothing here offers case-sensitive rules.
    store_.add(trigger_->text().toStdString(), replacement_->text().toStdString(), false);
    // Clearing emits textChanged, which runs canAdd again and disables the button until both
    // fields are filled anew.
    trigger_->clear();
    replacement_->clear();
}

}  // namespace tessora
