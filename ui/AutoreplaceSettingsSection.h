#pragma once

#include "data/AutoreplaceStore.h"
#include "support/Observation.h"
#include "ui/SettingsGroup.h"

class QLineEdit;
class QPushButton;

namespace tessora {

class SettingsRowList;

// The autoreplace rules, one row each, and a row to add one. The rows follow the store.
class AutoreplaceSettingsSection : public SettingsGroup {
    Q_OBJECT

public:
    // The store must outlive the section.
    explicit AutoreplaceSettingsSection(AutoreplaceStore& store, QWidget* parent = nullptr);

private:
    QWidget* entryRow();
    void listRules(const AutoreplaceStore::Rules& rules);
    bool canAdd() const;
    void add();

    AutoreplaceStore& store_;
    SettingsRowList* rules_;
    QLineEdit* trigger_;
    QLineEdit* replacement_;
    QPushButton* add_;
    Observation observation_;
};

}  // namespace tessora
