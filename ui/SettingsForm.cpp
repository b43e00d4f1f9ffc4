/*
 * Builds the settings form once, in its constructor, as a column of groups: four made by methods
 * here and four that are section classes of their own. The switches made here carry data both
 * ways: a click calls the model's setter, and an Observation kept as a member sets the switch when
 * the model changes elsewhere. The lambdas hold references to the models, so the models must
 * outlive the form.
 */
#include "ui/SettingsForm.h"

#include "data/AutoSwitchSettings.h"
#include "ui/AutoreplaceSettingsSection.h"
#include "ui/DictionarySettingsSection.h"
#include "ui/ExclusionsSettingsSection.h"
#include "ui/HotkeySettingsSection.h"
#include "ui/LaunchAtLoginManager.h"
#include "ui/SettingsGroup.h"
#include "ui/SettingsText.h"
#include "ui/SettingsToggleRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tessora {

namespace {

constexpr int formMargin = 16;
constexpr int sectionSpacing = 18;
constexpr int exampleSize = 13;
constexpr char contactLink[] = "<a href=\"mailto:hello@tessora.app\">hello@tessora.app</a>";

// A label on the left and its value on the right.
QWidget* valueRow(const QString& label, QLabel* value) {
    // Starts without a parent; the layout the caller adds it to adopts it, as this row's layout
    // adopts the labels.
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(settingsLabel(label, settingsTitleSize));
    // Takes up the spare width, which pushes the value to the right edge.
    layout->addStretch();
    layout->addWidget(value);
    return row;
}

}  // namespace

SettingsForm::SettingsForm(const SettingsWindow::Models& models, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(formMargin, formMargin, formMargin, formMargin);
    layout->setSpacing(sectionSpacing);
    layout->addWidget(howItWorks());
    layout->addWidget(automatic(models.autoSwitch));
    layout->addWidget(general(models.launchAtLogin));
    layout->addWidget(new HotkeySettingsSection(models.hotkey, models.systemSettings, models.alertSound));
    layout->addWidget(new AutoreplaceSettingsSection(models.autoreplace));
    layout->addWidget(new ExclusionsSettingsSection(models.exclusions, models.workspace));
    layout->addWidget(new DictionarySettingsSection(models.dictionary, models.showDictionary));
    layout->addWidget(about());
    // Spare height collects below the last group, so the groups stay together at the top.
    layout->addStretch();
}

SettingsGroup* SettingsForm::howItWorks() {
    QLabel* title = settingsHeadline(tr("How it works:"));
    auto* explanation =
        new QLabel(tr("Press Alt in any app to convert selected text or last word between keyboard layouts."));
    explanation->setWordWrap(true);
    makeSecondary(explanation);

    auto* arrow = new QLabel(QStringLiteral("⇄"));
    makeSecondary(arrow);
    auto* example = new QHBoxLayout;
    // The same four keys on two layouts: h, t, g, f on a US keyboard type р, е, п, а on a Russian
    // one.
    example->addWidget(settingsCodeLabel(QStringLiteral("htgf"), exampleSize));
    example->addWidget(arrow);
    example->addWidget(settingsCodeLabel(QStringLiteral("репа"), exampleSize));
    example->addStretch();

    auto* group = new SettingsGroup(QString());
    group->rows()->addWidget(title);
    group->rows()->addWidget(explanation);
    group->rows()->addLayout(example);
    return group;
}

SettingsGroup* SettingsForm::automatic(AutoSwitchSettings& autoSwitch) {
    auto* toggle = new SettingsToggleRow(
        QStringLiteral("autoSwitch"), tr("Switch Layout Automatically"),
        tr("Fix a word the moment you finish typing it in the wrong layout, and switch the input source to match. "
           "Tap Alt right after to undo."),
        autoSwitch.isEnabled(), [&autoSwitch](bool on) { autoSwitch.setEnabled(on); });
    // Kept in a member so that it lasts as long as the form. Members are destroyed before QWidget
    // deletes the children, so the captured toggle still exists when the observation goes.
    autoSwitchObservation_ = Observation::of(autoSwitch, [toggle](const bool& on) { toggle->setChecked(on); });
    auto* group = new SettingsGroup(tr("Automatic"));
    group->rows()->addWidget(toggle);
    return group;
}

// A copy run from where it was built never starts at login, whatever the switch says, so
// the switch shows it off, and why.
SettingsGroup* SettingsForm::general(LaunchAtLoginManager& launchAtLogin) {
    // Read once, since whether the copy is installed is settled when the manager is built.
    const bool available = launchAtLogin.isAvailable();
    auto* toggle = new SettingsToggleRow(
        QStringLiteral("launchAtLogin"), tr("Launch at Login"),
        available ? tr("Automatically start Tessora when you log in.")
                  : tr("Only an installed copy of Tessora starts at login; this one runs from where it was built."),
        available && launchAtLogin.isEnabled(), [&launchAtLogin](bool on) { launchAtLogin.setEnabled(on); });
    // Disabled, so a click cannot store a choice that would not start this copy at login.
    toggle->setEnabled(available);
    // The same test as for the first value: in a copy that is not installed, a published true
    // gives false && true, so a change made elsewhere cannot tick the switch.
    launchAtLoginObservation_ = Observation::of(launchAtLogin.enabled(),
                                                [toggle, available](const bool& on) { toggle->setChecked(available && on); });
    auto* group = new SettingsGroup(tr("General"));
    group->rows()->addWidget(toggle);
    return group;
}

SettingsGroup* SettingsForm::about() {
    QLabel* developer = settingsLabel(tr("Tessora team"), settingsTitleSize);
    makeSecondary(developer);
    QLabel* contact = settingsLabel(QString::fromLatin1(contactLink), settingsTitleSize);
    contact->setObjectName(QStringLiteral("contact"));
    // Makes the label treat the anchor tag as a link, whatever format settingsLabel() left it
    // with.
    contact->setTextFormat(Qt::RichText);
    // Through QDesktopServices: the user's mail program opens a new message.
    contact->setOpenExternalLinks(true);

    auto* group = new SettingsGroup(tr("About"));
    group->rows()->addWidget(valueRow(tr("Developer"), developer));
    group->rows()->addWidget(valueRow(tr("Contact"), contact));
    return group;
}

}  // namespace tessora
