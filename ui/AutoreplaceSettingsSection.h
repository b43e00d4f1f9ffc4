#pragma once

#include "data/AutoreplaceStore.h"
#include "support/Observation.h"
#include "ui/SettingsGroup.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessora {

class SettingsRowList;

// The autoreplace rules, one row each, and a row to add one. The rows follow the store. A
// replacement with a control character is refused with a note under the row, since it
// would be pressed as a key where the rule fires.
class AutoreplaceSettingsSection : public SettingsGroup {
    Q_OBJECT

public:
    // The store must outlive the section.
    explicit AutoreplaceSettingsSection(AutoreplaceStore& store, QWidget* parent = nullptr);

private:
    QWidget* entryRow();
    void listRules(const AutoreplaceStore::Rules& rules);
    void entryChanged();
    bool canAdd() const;
    void add();

    AutoreplaceStore& store_;
    SettingsRowList* rules_;
    QLineEdit* trigger_;
    QLineEdit* replacement_;
    QPushButton* add_;
    QLabel* refusal_;
    Observation observation_;
};

}  // namespace tessora
