/*
 * Lists the excluded applications as rows and offers two ways to add one. The buttons and menu
 * entries only call add or remove on the settings; the rows change when the observation hands over
 * the new ids and listExclusions builds them afresh. The workspace is asked for the running
 * applications each time the rows or the menu are filled, so names and choices date from that
 * moment.
 */
#include "ui/ExclusionsSettingsSection.h"

#include "data/ExclusionSettings.h"
#include "platform/xdg/DesktopEntry.h"
#include "ui/RemoveButton.h"
#include "ui/SettingsRowList.h"
#include "ui/SettingsText.h"

#include <QCollator>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>

namespace tessora {

namespace {

constexpr int rowSpacing = 6;
constexpr int buttonSpacing = 10;
constexpr int nameSize = 12;
constexpr int idSize = 10;

// The name an application goes by: a running one's, else its id.
QString applicationName(const std::string& id, const std::vector<RunningApplication>& running) {
    // Entries with the right id but an empty name are passed over, so the id itself is shown only
    // when no named one is running.
    const auto application = std::ranges::find_if(
        running, [&id](const RunningApplication& candidate) { return candidate.id == id && !candidate.name.empty(); });
    return QString::fromStdString(application != running.end() ? application->name : id);
}

// One per id, in the user's alphabetical order of their names.
std::vector<std::pair<QString, std::string>> pickableApplications(const std::vector<RunningApplication>& running) {
    std::vector<std::pair<QString, std::string>> pickable;
    std::set<std::string> ids;
    for (const RunningApplication& application : running) {
        // The insert stands last, so an entry without a name does not use up its id: of two
        // entries with id "a", the first nameless and the second named "Editor", the second is
        // listed. A further entry with that id is dropped, so the first name wins.
        if (application.id.empty() || application.name.empty() || !ids.insert(application.id).second) continue;
        pickable.emplace_back(QString::fromStdString(application.name), application.id);
    }
    // Compares by the locale's rules; a plain string comparison would go by character codes and
    // put accented letters after z.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so names that compare equal, such as two that differ only in case, keep the order
    // the workspace gave them in.
    std::stable_sort(pickable.begin(), pickable.end(),
                     [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    return pickable;
}

}  // namespace

// The file dialog is the default chooser. It is called through chooseEntry_ at each click, so
// setEntryChooser takes effect even after the button is connected.
ExclusionsSettingsSection::ExclusionsSettingsSection(ExclusionSettings& exclusions, const Workspace& workspace,
                                                     QWidget* parent)
    : SettingsGroup(tr("Exclusions"), parent),
      exclusions_(exclusions),
      workspace_(workspace),
      list_(new SettingsRowList),
      chooseEntry_([this] { return askForEntry(); }) {
    rows()->setSpacing(rowSpacing);
    QLabel* explanation =
        settingsNote(tr("Tessora stays completely hands-off in these apps — no auto-switching, no manual conversion."));
    rows()->addWidget(settingsCaption(tr("Ignored Apps"), explanation));
    rows()->addWidget(list_);
    rows()->addWidget(addRow());
    // Shows the ids already stored; the observation below brings the later lists.
    listExclusions(exclusions_.excludedApplicationIDs());
    // The member is declared last and so is destroyed first, while the members its callback uses
    // still exist.
    observation_ =
        Observation::of(exclusions_, [this](const std::vector<std::string>& ids) { listExclusions(ids); });
}

QWidget* ExclusionsSettingsSection::addRow() {
    auto* choose = new QPushButton(tr("Choose App…"));
    choose->setObjectName(QStringLiteral("chooseApp"));
    connect(choose, &QPushButton::clicked, this, &ExclusionsSettingsSection::addChosenEntry);

    auto* running = new QToolButton;
    running->setObjectName(QStringLiteral("runningApps"));
    running->setText(tr("Running Apps"));
    running->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(running);
    // Filled on each opening, so the menu offers what is running then and not what ran when the
    // section was built.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { fillRunningApps(menu); });
    running->setMenu(menu);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(buttonSpacing);
    layout->addWidget(choose);
    layout->addWidget(running);
    layout->addStretch();
    return row;
}

QWidget* ExclusionsSettingsSection::exclusionRow(const std::string& id,
                                                 const std::vector<RunningApplication>& running) {
    QLabel* idLabel = settingsCodeLabel(QString::fromStdString(id), idSize);
    makeSecondary(idLabel);
    auto* remove = new RemoveButton;
    // Copies the id into the handler: the parameter refers to a string of the caller's list, which
    // need not exist any more when the click comes.
    connect(remove, &QToolButton::clicked, this, [this, id] { exclusions_.remove(id); });

    auto* row = new QWidget;
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(settingsLabel(applicationName(id, running), nameSize));
    names->addWidget(idLabel);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch factor gives the names the spare width and keeps the remove button at the right
    // edge.
    layout->addLayout(names, 1);
    layout->addWidget(remove);
    return row;
}

// Takes one snapshot of the running applications for the whole list, so the rows agree with each
// other and the workspace is not asked once per id.
void ExclusionsSettingsSection::listExclusions(const std::vector<std::string>& ids) {
    const std::vector<RunningApplication> running = workspace_.runningApplications();
    std::vector<QWidget*> exclusionRows;
    for (const std::string& id : ids) exclusionRows.push_back(exclusionRow(id, running));
    list_->replaceRows(exclusionRows);
}

// Blocks until the user is done with the dialog, which opens on the folder of installed entries.
// Cancelling and an empty selection both come back as none.
std::optional<QString> ExclusionsSettingsSection::askForEntry() {
    QFileDialog dialog(window(), tr("Choose an app to ignore"),
                       QString::fromStdString(DesktopEntry::installedEntriesFolder().string()),
                       tr("Applications (*.desktop)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void ExclusionsSettingsSection::addChosenEntry() {
    const std::optional<QString> file = chooseEntry_();
    if (!file) return;
    // Only a file that reads as a desktop entry yields an id to add; otherwise the settings stay
    // as they are.
    if (const auto entry = DesktopEntry::read(file->toStdString())) exclusions_.add(entry->id);
}

void ExclusionsSettingsSection::fillRunningApps(QMenu* menu) {
    // Drops the entries of the previous opening, which would otherwise pile up. The menu owns
    // these actions, so they are deleted along with their connections.
    menu->clear();
    const auto pickable = pickableApplications(workspace_.runningApplications());
    for (const auto& [name, id] : pickable) {
        // A lone "&" would underline the next letter instead of showing.
        QAction* entry = menu->addAction(QString(name).replace(u'&', QStringLiteral("&&")));
        connect(entry, &QAction::triggered, this, [this, id] { exclusions_.add(id); });
    }
    // Disabled, so the line explains the empty menu but cannot be chosen.
    if (pickable.empty()) menu->addAction(tr("No running apps"))->setEnabled(false);
}

}  // namespace tessora
