#include "tests/ui/SettingsWindowTest.h"

#include "data/AutoreplaceStore.h"
#include "data/PreferenceKeys.h"
#include "support/AtomicFile.h"
#include "support/FalseWarnings.h"
#include "tests/support/TemporaryDirectory.h"
#include "ui/ExclusionsSettingsSection.h"
#include "ui/PermissionView.h"
#include "ui/SettingsRuleRow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessora::test {
namespace {

// The autoreplace section of an open window.
class SettingsAutoreplaceTest : public SettingsWindowTest {
protected:
    // A window that does not become active is a fatal failure inside open, and GoogleTest then
    // skips the test body.
    void SetUp() override { open(); }

    QLineEdit* triggerField() const { return find<QLineEdit>("newTrigger"); }
    QLineEdit* replacementField() const { return find<QLineEdit>("newReplacement"); }
    QPushButton* addButton() const { return find<QPushButton>("add"); }
    const AutoreplaceStore::Rules& rules() { return app.core.autoreplace().rules(); }

    // setText replaces the whole content and emits textChanged without key events, so a test can
    // put in text, such as line breaks, that ordinary typing would not.
    void type(const QString& trigger, const QString& replacement) {
        triggerField()->setText(trigger);
        replacementField()->setText(replacement);
    }

    // The row whose trigger reads so; null when there is none.
    SettingsRuleRow* row(const QString& trigger) const {
        // A row that the last change replaced may still await its deletion; without this the
        // search could return it.
        settle();
        for (SettingsRuleRow* candidate : window->findChildren<SettingsRuleRow*>()) {
            // Every label of a row is compared, so a replacement text finds its row as well, as
            // row("be right back") does below.
            for (const QLabel* label : candidate->findChildren<QLabel*>()) {
                if (label->text() == trigger) return candidate;
            }
        }
        return nullptr;
    }
};

TEST_F(SettingsAutoreplaceTest, AddingMakesAnEnabledRuleAndEmptiesTheFields) {
    EXPECT_EQ(triggerField()->placeholderText(), "trigger");
    EXPECT_EQ(replacementField()->placeholderText(), "replacement");
    EXPECT_FALSE(addButton()->isEnabled());

    type("brb", "be right back");
    QTest::mouseClick(addButton(), Qt::LeftButton);
    ASSERT_EQ(rules().size(), 1u);
    EXPECT_EQ(rules()[0].trigger, "brb");
    EXPECT_EQ(rules()[0].replacement, "be right back");
    EXPECT_TRUE(rules()[0].enabled);
    EXPECT_FALSE(rules()[0].caseSensitive);
    EXPECT_TRUE(triggerField()->text().isEmpty());
    EXPECT_TRUE(replacementField()->text().isEmpty());
    EXPECT_FALSE(addButton()->isEnabled());

    SettingsRuleRow* added = row("brb");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->isVisible());
    EXPECT_NE(row("be right back"), nullptr);
}

TEST_F(SettingsAutoreplaceTest, ReturnInEitherFieldAdds) {
    for (QLineEdit* field : {triggerField(), replacementField()}) {
        // Typed anew on each pass, since a successful add empties both fields. The two passes add
        // the same trigger twice, and the store keeps both rules.
        type("omw", "on my way");
        QTest::keyClick(field, Qt::Key_Return);
    }
    ASSERT_EQ(rules().size(), 2u);
    EXPECT_EQ(rules()[1].replacement, "on my way");
    EXPECT_TRUE(triggerField()->text().isEmpty());
}

// One pair of field contents and whether the add button must be enabled for it.
struct EntryCase {
    const char* trigger;
    const char* replacement;
    bool canAdd;
};

TEST_F(SettingsAutoreplaceTest, AddWaitsForATriggerAndAReplacement) {
    // A trigger needs something besides spaces, tabs and no-break spaces, while a single space is
    // enough for a replacement. Two line breaks do enable the button; it is the store that turns
    // them down, as the next test shows.
    const EntryCase entries[] = {
        {"", "text", false},       {" \t  ", "text", false}, {"\u00a0", "text", false}, {"brb", "", false},
        {" brb ", "text", true},   {"brb", " ", true},       {"\n\n", "text", true},
    };
    for (const EntryCase& entry : entries) {
        type(QString::fromUtf8(entry.trigger), QString::fromUtf8(entry.replacement));
        EXPECT_EQ(addButton()->isEnabled(), entry.canAdd) << '"' << entry.trigger << "\" → \"" << entry.replacement;
        // Cases that can add are not submitted, so the store stays empty through the loop and the
        // check below holds for every later case.
        if (entry.canAdd) continue;
        // Return follows the button.
        QTest::keyClick(triggerField(), Qt::Key_Return);
        EXPECT_TRUE(rules().empty()) << entry.trigger;
        EXPECT_EQ(triggerField()->text(), QString::fromUtf8(entry.trigger)) << "kept for the user to finish";
    }
}

TEST_F(SettingsAutoreplaceTest, ATriggerOfLineBreaksIsTheStoresToRefuse) {
    type("\n\n", "text");
    // Makes sure the field kept the line breaks, so that the click really offers them to the store
    // and not an empty text.
    ASSERT_EQ(triggerField()->text(), "\n\n");
    QTest::mouseClick(addButton(), Qt::LeftButton);
    EXPECT_TRUE(rules().empty());
    // The fields are emptied although no rule was stored, so clearing them does not depend on the
    // store's answer.
    EXPECT_TRUE(triggerField()->text().isEmpty());
    EXPECT_TRUE(replacementField()->text().isEmpty());
}

// Pasted into the field, a control character would be pressed as a key wherever the rule
// fires: the row refuses it and says which, and the note goes once the character does.
TEST_F(SettingsAutoreplaceTest, AReplacementWithAControlCharacterIsRefusedWithANote) {
    const std::pair<QString, QString> refused[] = {
        {QStringLiteral("be right\b\b\b\b\bback"), "Backspace (U+0008)"},
        {QStringLiteral("Regards,\nMe"), "Line break (U+000A)"},
        {QStringLiteral("x\x1B"), "Escape (U+001B)"},
        {QStringLiteral("del\x7F"), "Delete (U+007F)"},
        {QString::fromUtf8("next\u0085line"), "U+0085"},
    };
    QLabel* note = find<QLabel>("replacementRefused");
    for (const auto& [replacement, named] : refused) {
        SCOPED_TRACE(named.toStdString());
        type("brb", replacement);
        EXPECT_FALSE(addButton()->isEnabled());
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().contains(named)) << note->text().toStdString();
        QTest::keyClick(replacementField(), Qt::Key_Return);
        EXPECT_TRUE(rules().empty());
        EXPECT_EQ(replacementField()->text(), replacement) << "kept for the user to mend";
    }

    type("brb", QString::fromUtf8("be right back \U0001F468\u200D\U0001F469"));
    EXPECT_FALSE(note->isVisible());
    QTest::keyClick(replacementField(), Qt::Key_Return);
    ASSERT_EQ(rules().size(), 1u);
    EXPECT_EQ(rules()[0].replacement, "be right back \U0001F468\u200D\U0001F469");
}

// A rules file written by hand: the rule that never fires is dimmed, cannot be switched
// on, says why, and can be removed.
TEST_F(SettingsAutoreplaceTest, ARuleWithAControlCharacterFromTheFileIsShownAsNeverFiring) {
    const AutoreplaceRule rules[] = {{*Uuid::parse("0F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B"), "sig", "\b\bgone", false, true},
                                     {*Uuid::parse("1F8E1C2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B"), "omw", "on my way", false, true}};
    std::string file = "[";
    for (const AutoreplaceRule& rule : rules) {
        TESSORA_GCC12_FALSE_RESTRICT_BEGIN
        file += (file.size() > 1 ? "," : "") + nlohmann::json{{"id", rule.id.string()}, {"trigger", rule.trigger},
                                                             {"replacement", rule.replacement},
                                                             {"caseSensitive", false}, {"enabled", true}}.dump();
        TESSORA_GCC12_FALSE_RESTRICT_END
    }
    ASSERT_TRUE(app.folder);
    ASSERT_TRUE(AtomicFile::write(app.folder->path() / AutoreplaceStore::fileName, file + "]"));
    app.core.autoreplace().reload();

    SettingsRuleRow* silent = row("sig");
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(silent->findChild<QCheckBox*>("ruleEnabled")->isEnabled());
    EXPECT_TRUE(silent->toolTip().contains("Backspace (U+0008)")) << silent->toolTip().toStdString();
    EXPECT_EQ(silent->findChild<QLabel*>()->foregroundRole(), QPalette::PlaceholderText);
    EXPECT_TRUE(row("omw")->findChild<QCheckBox*>("ruleEnabled")->isEnabled());
    EXPECT_TRUE(row("omw")->toolTip().isEmpty());

    QTest::mouseClick(silent->findChild<QToolButton*>("remove"), Qt::LeftButton);
    EXPECT_EQ(row("sig"), nullptr);
}

TEST_F(SettingsAutoreplaceTest, ARowSwitchesItsRuleOffAndOnAndRemovesIt) {
    app.core.autoreplace().add("brb", "be right back", false);
    app.core.autoreplace().add("omw", "on my way", true);
    ASSERT_NE(row("brb"), nullptr) << "rules added elsewhere show up";

    QTest::mouseClick(row("omw")->findChild<QCheckBox*>("ruleEnabled"), Qt::LeftButton);
    EXPECT_FALSE(rules()[1].enabled);
    EXPECT_TRUE(rules()[1].caseSensitive) << "the rest of the rule stays";
    EXPECT_TRUE(rules()[0].enabled);
    const QCheckBox* switched = row("omw")->findChild<QCheckBox*>("ruleEnabled");
    EXPECT_FALSE(switched->isChecked());
    for (const QLabel* label : row("omw")->findChildren<QLabel*>()) {
        if (label->text() == "omw" || label->text() == "on my way") {
            EXPECT_EQ(label->foregroundRole(), QPalette::PlaceholderText) << "a rule that is off is dimmed";
        }
    }

    QTest::mouseClick(row("omw")->findChild<QCheckBox*>("ruleEnabled"), Qt::LeftButton);
    EXPECT_TRUE(rules()[1].enabled);

    QTest::mouseClick(row("brb")->findChild<QToolButton*>("remove"), Qt::LeftButton);
    ASSERT_EQ(rules().size(), 1u);
    EXPECT_EQ(rules()[0].trigger, "omw");
    EXPECT_EQ(row("brb"), nullptr);
    EXPECT_NE(row("omw"), nullptr);
}

// A workspace whose running applications a test sets.
class FakeWorkspace : public Workspace {
public:
    std::optional<RunningApplication> frontApplication() const override { return std::nullopt; }
    std::vector<RunningApplication> runningApplications() const override { return running; }
    void setActivationObserver(ActivationObserver) override {}

    // Handed out as a copy on each query, so a change made here reaches the window the next time
    // it asks.
    std::vector<RunningApplication> running;
};

// The exclusions section of an open window.
class SettingsExclusionsTest : public SettingsWindowTest {
protected:
    ExclusionsSettingsSection* section() const { return window->findChild<ExclusionsSettingsSection*>(); }
    // Reads the preferences and not ExclusionSettings, so it shows what was really written; a key
    // without a value counts as an empty list.
    std::vector<std::string> stored() const {
        return app.preferences.stringArray(PreferenceKey::excludedApplicationIDs).value_or(std::vector<std::string>{});
    }

    // The entries "Running Apps" offers as it opens.
    QList<QAction*> runningAppsMenu() {
        QMenu* menu = find<QToolButton>("runningApps")->menu();
        // popup emits aboutToShow, which gives the menu its chance to refill, and returns at once
        // where exec would wait for a choice. Use the returned actions before the menu opens
        // again, as that may replace them.
        menu->popup(QPoint());
        const QList<QAction*> entries = menu->actions();
        menu->hide();
        return entries;
    }
    static QStringList titles(const QList<QAction*>& entries) {
        QStringList result;
        for (const QAction* entry : entries) result << entry->text();
        return result;
    }

    // The rows' names over their ids, top to bottom.
    QStringList rows() const {
        settle();
        QStringList result;
        for (const QLabel* label : section()->findChildren<QLabel*>()) {
            const QWidget* row = label->parentWidget();
            // A label belongs to a row when its direct parent also directly holds a "remove"
            // button; this tells row texts from the other labels in the section.
            if (label->isVisible() && row->findChild<QToolButton*>("remove", Qt::FindDirectChildrenOnly)) {
                result << label->text();
            }
        }
        return result;
    }
};

TEST_F(SettingsExclusionsTest, RunningAppsOffersEachNamedAppOnceInAlphabeticalOrder) {
    FakeWorkspace workspace;
    // Seven applications leave four entries: the second Zeta repeats an id, one application has no
    // id and one has no name. The order ignores case, otherwise Zeta would come before alpha. The
    // ampersand is doubled because a single one marks a mnemonic in a menu text.
    workspace.running = {
        {"org.example.Zeta", 1, "Zeta"},   {"org.example.beta", 2, "beta"},  {"org.example.Zeta", 3, "Zeta"},
        {"", 4, "No Id"},                   {"org.example.Unnamed", 5, ""},   {"org.example.Alpha", 6, "alpha"},
        {"org.example.Tools", 7, "R&D Tools"},
    };
    open(workspace);
    const QList<QAction*> entries = runningAppsMenu();
    EXPECT_EQ(titles(entries), QStringList({"alpha", "beta", "R&&D Tools", "Zeta"}));

    // Index 1 is beta and index 3 is Zeta. Both come from one opening of the menu, so the second
    // action must still work after the first has added a row.
    entries[1]->trigger();
    entries[3]->trigger();
    EXPECT_EQ(stored(), (std::vector<std::string>{"org.example.beta", "org.example.Zeta"}));
    EXPECT_EQ(rows(), QStringList({"beta", "org.example.beta", "Zeta", "org.example.Zeta"}));

    // Changed while the window is open, so the next opening has to ask the workspace again; a
    // disabled entry then takes the place of the list.
    workspace.running.clear();
    const QList<QAction*> none = runningAppsMenu();
    ASSERT_EQ(none.size(), 1);
    EXPECT_EQ(none[0]->text(), "No running apps");
    EXPECT_FALSE(none[0]->isEnabled());
}

TEST_F(SettingsExclusionsTest, RowsNameRunningAppsAndShowTheIdOfOthers) {
    // The simulated workspace gives a name for this id but none for org.example.Gone, whose row
    // therefore shows the id in both places.
    exclusions.add("org.example.Editor");
    exclusions.add("org.example.Gone");
    open();
    EXPECT_EQ(rows(), QStringList({"Editor", "org.example.Editor", "org.example.Gone", "org.example.Gone"}));

    QWidget* gone = nullptr;
    for (QLabel* label : section()->findChildren<QLabel*>()) {
        // Both labels of that row carry the same text and share one parent, so it does not matter
        // which match is kept.
        if (label->text() == "org.example.Gone") gone = label->parentWidget();
    }
    ASSERT_NE(gone, nullptr);
    QTest::mouseClick(gone->findChild<QToolButton*>("remove"), Qt::LeftButton);
    EXPECT_EQ(stored(), std::vector<std::string>{"org.example.Editor"});
    EXPECT_EQ(rows(), QStringList({"Editor", "org.example.Editor"}));
}

TEST_F(SettingsExclusionsTest, ChooseAppAddsTheChosenEntrysApplication) {
    TemporaryDirectory folder;
    ASSERT_TRUE(AtomicFile::write(folder / "gimp.desktop", "[Desktop Entry]\nName=GIMP\nStartupWMClass=Gimp-2.10\n"));
    ASSERT_TRUE(AtomicFile::write(folder / "broken.desktop", "not an entry\n"));
    open();
    auto* choose = find<QPushButton>("chooseApp");
    ASSERT_NE(choose, nullptr);
    EXPECT_EQ(choose->text(), "Choose App…");

    std::optional<QString> chosen;
    int asked = 0;
    // Takes the place of the file dialog. It captures chosen by reference, so each click gets the
    // value set just before it.
    section()->setEntryChooser([&] {
        ++asked;
        return chosen;
    });
    // None of these may add anything: no choice at all, a file that is not a desktop entry, and a
    // path that does not exist.
    for (const std::optional<QString>& file :
         {std::optional<QString>{}, std::optional(QString::fromStdString((folder / "broken.desktop").string())),
          std::optional(QString::fromStdString((folder / "missing.desktop").string()))}) {
        chosen = file;
        QTest::mouseClick(choose, Qt::LeftButton);
        EXPECT_TRUE(exclusions.excludedApplicationIDs().empty());
    }
    chosen = QString::fromStdString((folder / "gimp.desktop").string());
    QTest::mouseClick(choose, Qt::LeftButton);
    // Three fruitless clicks and this one, with one question each.
    EXPECT_EQ(asked, 4);
    // The id comes from StartupWMClass, not from the file name or from Name, which reads GIMP.
    EXPECT_EQ(stored(), std::vector<std::string>{"Gimp-2.10"});
    EXPECT_EQ(rows(), QStringList({"Gimp-2.10", "Gimp-2.10"}));
}

TEST_F(SettingsExclusionsTest, AChoiceOutlivesAPermissionCheckWhileTheDialogIsOpen) {
    TemporaryDirectory folder;
    ASSERT_TRUE(AtomicFile::write(folder / "gimp.desktop", "[Desktop Entry]\nName=GIMP\nStartupWMClass=Gimp-2.10\n"));
    open();
    section()->setEntryChooser([&]() -> std::optional<QString> {
        // Access is lost while the click is still being handled. checkPermission also settles, so
        // the form that asked may be replaced before the chooser returns, and the choice must
        // still be stored.
        checkPermission(false);
        return QString::fromStdString((folder / "gimp.desktop").string());
    });
    QTest::mouseClick(find<QPushButton>("chooseApp"), Qt::LeftButton);
    EXPECT_EQ(stored(), std::vector<std::string>{"Gimp-2.10"});
    // Shows that the page really changed during the choice; without that the test would prove
    // nothing.
    EXPECT_TRUE(shows<PermissionView>());
}

}  // namespace
}  // namespace tessora::test
