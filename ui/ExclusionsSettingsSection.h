#pragma once

#include "platform/Workspace.h"
#include "support/Observation.h"
#include "ui/SettingsGroup.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QMenu;

namespace tessora {

class ExclusionSettings;
class SettingsRowList;

// The applications the program leaves alone: one row each, and two ways to add one, an
// installed application's desktop entry or a running application. The rows follow the
// settings.
class ExclusionsSettingsSection : public SettingsGroup {
    Q_OBJECT

public:
    // Asks the user for a desktop entry file; none when the user cancelled.
    using EntryChooser = std::function<std::optional<QString>()>;

    // Both must outlive the section.
    ExclusionsSettingsSection(ExclusionSettings& exclusions, const Workspace& workspace, QWidget* parent = nullptr);

    // In place of the file dialog.
    void setEntryChooser(EntryChooser chooser) { chooseEntry_ = std::move(chooser); }

private:
    QWidget* addRow();
    QWidget* exclusionRow(const std::string& id, const std::vector<RunningApplication>& running);
    void listExclusions(const std::vector<std::string>& ids);
    std::optional<QString> askForEntry();
    void addChosenEntry();
    void fillRunningApps(QMenu* menu);

    ExclusionSettings& exclusions_;
    const Workspace& workspace_;
    SettingsRowList* list_;
    EntryChooser chooseEntry_;
    Observation observation_;
};

}  // namespace tessora
