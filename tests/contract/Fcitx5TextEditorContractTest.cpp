// The edit port's contract inside an input method framework: the Fcitx5 editor editing a
// text field of the test's own that reports its text and selection, as GTK and Qt fields
// do through fcitx5's own modules. The framework has no clipboard of the program's: the
// clipboard is the desktop's, which only the user's copy and other applications touch.
#include "platform/fcitx5/Fcitx5Desktop.h"
#include "platform/sim/SimClipboard.h"
#include "support/Unicode.h"
#include "support/VirtualTime.h"
#include "tests/contract/TextEditorContract.h"
#include "tests/fcitx5/FrameworkInstance.h"
#include "tests/fcitx5/TextFieldContext.h"

namespace tessora::test {
namespace {

class Fcitx5EditorDesktop : public EditorDesktop {
public:
    Fcitx5EditorDesktop() { instance().setCurrentInputMethod(field_.get(), "keyboard-us", false); }

    TextEditor& editor() override { return desktop_.editor(); }
    Clipboard& clipboard() override { return clipboard_; }
    bool useLayout(const std::string& layout) override {
        instance().setCurrentInputMethod(field_.get(), "keyboard-" + layout, false);
        return instance().inputMethod(field_.get()) == "keyboard-" + layout;
    }
    // As the application reports its text once the user typed it, the caret at its end.
    void type(const std::string& text) override {
        const std::string typed = field_->text() + text;
        const std::size_t end = Unicode::scalars(typed).size();
        field_->setText(typed, end, end);
    }
    void selectAll() override {
        const std::string text = field_->text();
        field_->setText(text, Unicode::scalars(text).size(), 0);
    }
    bool copySelection() override { return clipboard_.setString(field_->text()); }
    bool otherApplicationCopies(const std::string& text) override { return clipboard_.setString(text); }
    std::string fieldText() override { return field_->text(); }
    bool runUntil(const std::function<bool()>& condition) override {
        time_.runUntilIdle();
        return condition();
    }

private:
    static fcitx::Instance& instance() { return FrameworkInstance::current().instance(); }

    VirtualTime time_;
    SimClipboard clipboard_;
    Fcitx5Desktop desktop_{instance(), time_, time_};
    std::unique_ptr<TextFieldContext> field_ = std::make_unique<TextFieldContext>(
        instance().inputContextManager(), TextFieldContext::Options{.multiLine = true});
};

struct Fcitx5Factory {
    static constexpr const char* name = "TextView";
    static std::unique_ptr<EditorDesktop> make(std::string&) { return std::make_unique<Fcitx5EditorDesktop>(); }
};

INSTANTIATE_TYPED_TEST_SUITE_P(Fcitx5, TextEditorContract, Fcitx5Factory, ContractDesktopName);

}  // namespace
}  // namespace tessora::test
