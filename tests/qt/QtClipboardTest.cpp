#include "platform/qt/QtClipboard.h"

#include "platform/qt/QtMainQueue.h"
#include "tests/qt/QtSession.h"
// After GoogleTest and Qt: Xlib's macros (None, Bool) break their declarations.
#include "tests/qt/ForeignClipboard.h"

#include <chrono>

namespace tessora::test {
namespace {

const std::string text = Clipboard::plainTextType;
const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// The clipboard as the program uses it: the main thread never returns to the loop between
// the steps of a test, as it does not while it converts a selection; whatever Qt learns, it
// learns within the clipboard's calls and the clock's sleeps.
class QtClipboardTest : public ::testing::Test {
protected:
    // What another application pastes, while the main thread waits as the program does.
    std::optional<std::string> pastedByOther(const std::string& target) {
        auto pasted = other.paste(target);
        for (int waited = 0; waited < 100 && pasted.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
             ++waited) {
            clock.sleep(0.05);
        }
        return pasted.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? pasted.get() : std::nullopt;
    }

    QtClipboard clipboard;
    QtMainQueue clock;
    ForeignClipboard other{QtSession::display()};
};

TEST_F(QtClipboardTest, ItemsComeBackWithEveryFormatAndOtherApplicationsPasteThem) {
    const ClipboardItem item{{text, "привет"}, {"image/png", png}, {"application/x-tessora-test", std::string("a\0b", 3)}};
    ASSERT_TRUE(clipboard.write({item}));
    EXPECT_EQ(clipboard.items(), std::vector<ClipboardItem>{item});
    EXPECT_EQ(clipboard.string(), "привет");
    EXPECT_EQ(pastedByOther("UTF8_STRING"), "привет");
    EXPECT_EQ(pastedByOther("image/png"), png);
}

TEST_F(QtClipboardTest, SeveralItemsBecomeOneAndTheFirstWinsAClash) {
    ASSERT_TRUE(clipboard.write({{{text, "one"}, {"x-test/a", "1"}}, {{text, "two"}, {"x-test/b", "2"}}}));
    EXPECT_EQ(clipboard.items(),
              (std::vector<ClipboardItem>{{{text, "one"}, {"x-test/a", "1"}, {"x-test/b", "2"}}}));
    ASSERT_TRUE(clipboard.setString("three"));
    EXPECT_EQ(clipboard.items(), (std::vector<ClipboardItem>{{{text, "three"}}}));
}

TEST_F(QtClipboardTest, AClearedClipboardHasNothingWhoeverHeldIt) {
    for (const bool ours : {true, false}) {
        if (ours) {
            ASSERT_TRUE(clipboard.setString("mine"));
        } else {
            other.copy({{"UTF8_STRING", "theirs"}});
        }
        ASSERT_TRUE(clipboard.string()) << ours;
        clipboard.clear();
        EXPECT_EQ(clipboard.items(), std::vector<ClipboardItem>{}) << ours;
        EXPECT_EQ(clipboard.string(), std::nullopt) << ours;
        EXPECT_FALSE(other.owns());
        EXPECT_EQ(pastedByOther("UTF8_STRING"), std::nullopt) << ours;
    }
}

// A selection conversion: the other application copies, the program reads the text,
// puts the converted text there for the paste, and the other application pastes it.
TEST_F(QtClipboardTest, WhatAnotherApplicationCopiesIsReadAndReplacedWhileTheMainThreadIsBlocked) {
    other.copy({{"image/png", png}});
    EXPECT_EQ(clipboard.items(), (std::vector<ClipboardItem>{{{"image/png", png}}}));
    EXPECT_EQ(clipboard.string(), std::nullopt);

    other.copy({{"UTF8_STRING", "ghbdtn"}, {"text/html", "<b>ghbdtn</b>"}});
    EXPECT_EQ(clipboard.string(), "ghbdtn");
    EXPECT_EQ(clipboard.items(), (std::vector<ClipboardItem>{{{text, "ghbdtn"}, {"text/html", "<b>ghbdtn</b>"}}}));

    ASSERT_TRUE(clipboard.setString("привет"));
    EXPECT_FALSE(other.owns());
    EXPECT_EQ(pastedByOther("UTF8_STRING"), "привет");
}

// What the program wrote is read when another application pastes it, and only then: the
// program's own reads and another application's copy are no reads of it.
TEST_F(QtClipboardTest, ReadsOfWhatTheProgramWroteAreCountedAsOtherApplicationsPasteIt) {
    ASSERT_TRUE(clipboard.setString("привет"));
    EXPECT_EQ(clipboard.string(), "привет");
    EXPECT_EQ(clipboard.items().size(), 1u);
    EXPECT_EQ(clipboard.timesRead(), 0u);
    EXPECT_EQ(pastedByOther("UTF8_STRING"), "привет");
    EXPECT_EQ(clipboard.timesRead(), 1u);

    ASSERT_TRUE(clipboard.setString("мир"));
    EXPECT_EQ(clipboard.timesRead(), 0u) << "counted anew for each write";
    other.copy({{"UTF8_STRING", "theirs"}});
    EXPECT_EQ(clipboard.string(), "theirs");
    EXPECT_EQ(clipboard.timesRead(), 0u);
}

}  // namespace
}  // namespace tessora::test
