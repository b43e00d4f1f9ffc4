#pragma once

#include "data/AutoreplaceRule.h"

#include <QWidget>

namespace tessora {

class AutoreplaceStore;

// One autoreplace rule in the settings: its switch, trigger → replacement, and its remove
// button, each acting on the store at once.
class SettingsRuleRow : public QWidget {
    Q_OBJECT

public:
    // The store must outlive the row.
    SettingsRuleRow(AutoreplaceRule rule, AutoreplaceStore& store, QWidget* parent = nullptr);
};

}  // namespace tessora
