// The edit port's contract on the simulated desktop: its editor, editing a desktop text
// field, and an input-method field of GNOME Shell's kind, which keeps one delete and the
// last commit of a batch.
#include "platform/KeyCodes.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimShortcutKeys.h"
#include "tests/contract/TextEditorContract.h"

namespace tessora::test {
namespace {

class SimEditorDesktop : public EditorDesktop {
public:
    explicit SimEditorDesktop(std::optional<SimInputMethodQuirks> inputMethod) {
        if (inputMethod) {
            desktop_.launch(SimApplication{"org.gnome.TextEditor", 99, "Text Editor", *inputMethod});
            desktop_.clickApplication("org.gnome.TextEditor");
        }
    }

    TextEditor& editor() override { return desktop_.editor(); }
    Clipboard& clipboard() override { return desktop_.clipboard(); }
    bool useLayout(const std::string& layout) override {
        const auto source = desktop_.inputSources().find("xkb:" + layout);
        if (source) desktop_.inputSources().makeCurrent(*source);
        return source.has_value();
    }
    // What no key types (an emoji) comes as the desktop's emoji picker puts it in.
    void type(const std::string& text) override {
        if (!desktop_.typeText(text)) desktop_.field().insert(text);
    }
    void selectAll() override { desktop_.pressKey(SimShortcutKey::a, EventFlag::control); }
    bool copySelection() override {
        desktop_.pressKey(SimShortcutKey::c, EventFlag::control);
        return desktop_.clipboard().string() == desktop_.field().selectedText();
    }
    bool otherApplicationCopies(const std::string& text) override { return desktop_.clipboard().setString(text); }
    std::string fieldText() override { return desktop_.field().text(); }
    bool runUntil(const std::function<bool()>& condition) override {
        desktop_.time().runUntilIdle();
        return condition();
    }

private:
    SimDesktop desktop_;
};

struct SimFactory {
    static constexpr const char* name = "DesktopField";
    static std::unique_ptr<EditorDesktop> make(std::string&) { return std::make_unique<SimEditorDesktop>(std::nullopt); }
};

struct SimGnomeShellFieldFactory {
    static constexpr const char* name = "GnomeShellInputMethodField";
    static std::unique_ptr<EditorDesktop> make(std::string&) {
        return std::make_unique<SimEditorDesktop>(SimInputMethodQuirks{.keepsOneDeleteAndLastCommit = true});
    }
};

using SimFields = ::testing::Types<SimFactory, SimGnomeShellFieldFactory>;
INSTANTIATE_TYPED_TEST_SUITE_P(Sim, TextEditorContract, SimFields, ContractDesktopName);

}  // namespace
}  // namespace tessora::test
