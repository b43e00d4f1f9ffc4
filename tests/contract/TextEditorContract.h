#pragma once

// The contract of the edit port, one set of cases for every desktop's editor. A test
// program instantiates it with a factory of its desktop:
//     struct Factory {
//         static constexpr const char* name = "...";  // what the tests are named by
//         static std::unique_ptr<EditorDesktop> make(std::string& reason);
//     };
//     INSTANTIATE_TYPED_TEST_SUITE_P(Desktop, TextEditorContract, Factory, ContractDesktopName);
#include "platform/KeyCodes.h"
#include "tests/contract/EditorDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tessora::test {

struct ContractDesktopName {
    template <class Factory>
    static std::string GetName(int) {
        return Factory::name;
    }
};

template <class Factory>
class TextEditorContract : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startOver()); }

    // A new desktop with an empty field in front.
    void startOver() {
        desktop.reset();
        std::string reason;
        desktop = Factory::make(reason);
        ASSERT_TRUE(desktop) << reason;
    }
    void useLayout(const std::string& layout) { ASSERT_TRUE(desktop->useLayout(layout)) << layout; }
    void typed(const std::string& text, const std::string& layout = "us") {
        ASSERT_NO_FATAL_FAILURE(useLayout(layout));
        desktop->type(text);
        ASSERT_TRUE(fieldShows(text)) << "typed " << text << ", the field shows " << desktop->fieldText();
    }
    void change(TextChange edit) {
        bool done = false;
        desktop->editor().change(std::move(edit), [&] { done = true; });
        ASSERT_TRUE(desktop->runUntil([&] { return done; })) << "the change completes";
    }
    bool fieldShows(const std::string& expected) {
        return desktop->runUntil([&] { return desktop->fieldText() == expected; });
    }
    std::optional<std::optional<std::string>> readSelection() {
        std::optional<std::optional<std::string>> answer;
        desktop->editor().readSelection([&](std::optional<std::string> selection) { answer = std::move(selection); });
        desktop->runUntil([&] { return answer.has_value(); });
        return answer;
    }
    std::optional<bool> replaceSelection(const std::string& text) {
        std::optional<bool> answer;
        desktop->editor().replaceSelection(text, [&](bool replaced) { answer = replaced; });
        desktop->runUntil([&] { return answer.has_value(); });
        return answer;
    }
    void otherApplicationCopies(const std::string& text) {
        ASSERT_TRUE(desktop->otherApplicationCopies(text));
    }

    std::unique_ptr<EditorDesktop> desktop;
};

TYPED_TEST_SUITE_P(TextEditorContract);

// The erased text goes whole, as the user sees its characters, whatever their script or
// their marks, and the inserted text arrives as given. As the program does, the layout of
// the inserted text is current before the change, but for an autoreplace expansion, which
// may be in a layout that is not switched to.
TYPED_TEST_P(TextEditorContract, AChangeReplacesTheTextBeforeTheCaret) {
    struct Case {
        const char* name;
        const char* typed;
        const char* typedLayout;
        TextChange change;
        const char* insertedLayout;
        const char* shown;
    };
    const Case cases[] = {
        {"Latin to Cyrillic", "say ghbdtn ", "us", {"ghbdtn ", "привет "}, "ru", "say привет "},
        {"Cyrillic to Latin", "руддщ ", "ru", {"руддщ ", "hello "}, "us", "hello "},
        {"combining marks", "cafe\u0301 ", "us", {"e\u0301 ", "e\u0301s "}, "us", "cafe\u0301s "},
        {"emoji", "ok 👍🏽 ", "us", {"👍🏽 ", "👋 "}, "us", "ok 👋 "},
        {"inserting only", "привет ", "ru", {"", "мир"}, "ru", "привет мир"},
        {"another layout's letters", "say ", "us", {"", "привет мир "}, "us", "say привет мир "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(this->startOver());
        ASSERT_NO_FATAL_FAILURE(this->typed(c.typed, c.typedLayout));
        ASSERT_NO_FATAL_FAILURE(this->useLayout(c.insertedLayout));
        ASSERT_NO_FATAL_FAILURE(this->change(c.change));
        EXPECT_TRUE(this->fieldShows(c.shown)) << this->desktop->fieldText();
    }
}

// The key comes after the text and acts in the application.
TYPED_TEST_P(TextEditorContract, AChangesKeyFollowsItsText) {
    ASSERT_NO_FATAL_FAILURE(this->typed("ghbdtn"));
    ASSERT_NO_FATAL_FAILURE(this->useLayout("ru"));
    ASSERT_NO_FATAL_FAILURE(this->change({"ghbdtn", "привет", EditKey{KeyCode::enter, 0}}));
    EXPECT_TRUE(this->fieldShows("привет\n")) << this->desktop->fieldText();
}

// Read with the clipboard as another application left it, as the user had just copied it,
// and with nothing selected; the clipboard is as it was each time.
TYPED_TEST_P(TextEditorContract, TheSelectionIsReadAndTheClipboardLeftAsItWas) {
    ASSERT_NO_FATAL_FAILURE(this->typed("ghbdtn vbh"));
    EXPECT_EQ(this->readSelection(), std::optional<std::optional<std::string>>(std::optional<std::string>()))
        << "nothing selected";

    ASSERT_NO_FATAL_FAILURE(this->otherApplicationCopies("theirs"));
    this->desktop->selectAll();
    EXPECT_EQ(this->readSelection(), std::optional<std::optional<std::string>>("ghbdtn vbh"));
    EXPECT_EQ(this->desktop->clipboard().string(), "theirs");

    ASSERT_TRUE(this->desktop->copySelection());
    EXPECT_EQ(this->readSelection(), std::optional<std::optional<std::string>>("ghbdtn vbh"))
        << "the selection already on the clipboard";
    EXPECT_EQ(this->desktop->clipboard().string(), "ghbdtn vbh");
    EXPECT_EQ(this->desktop->fieldText(), "ghbdtn vbh");
}

TYPED_TEST_P(TextEditorContract, TheSelectionIsReplacedAndTheClipboardLeftAsItWas) {
    ASSERT_NO_FATAL_FAILURE(this->typed("say ghbdtn vbh"));
    ASSERT_NO_FATAL_FAILURE(this->otherApplicationCopies("theirs"));
    this->desktop->selectAll();

    ASSERT_NO_FATAL_FAILURE(this->useLayout("ru"));
    EXPECT_EQ(this->replaceSelection("привет мир"), true);

    EXPECT_TRUE(this->fieldShows("привет мир")) << this->desktop->fieldText();
    EXPECT_EQ(this->desktop->clipboard().string(), "theirs");
}

REGISTER_TYPED_TEST_SUITE_P(TextEditorContract, AChangeReplacesTheTextBeforeTheCaret, AChangesKeyFollowsItsText,
                            TheSelectionIsReadAndTheClipboardLeftAsItWas,
                            TheSelectionIsReplacedAndTheClipboardLeftAsItWas);

}  // namespace tessora::test
