#include "platform/sim/SimClipboard.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

const std::string html = "text/html";

TEST(SimClipboardTest, StringIsThePlainTextOfTheFirstItemWithSome) {
    SimClipboard clipboard;
    EXPECT_EQ(clipboard.string(), std::nullopt);

    ASSERT_TRUE(clipboard.write({{{html, "<b>rich</b>"}},
                                  {{html, "<i>both</i>"}, {Clipboard::plainTextType, "both"}},
                                  {{Clipboard::plainTextType, "plain"}}}));
    EXPECT_EQ(clipboard.string(), "both");
    EXPECT_EQ(clipboard.items().size(), 3u);

    ASSERT_TRUE(clipboard.setString("only"));
    EXPECT_EQ(clipboard.items(), (std::vector<ClipboardItem>{{{Clipboard::plainTextType, "only"}}}));
}

TEST(SimClipboardTest, EveryChangeCountsAndARefusedWriteChangesNothing) {
    SimClipboard clipboard;
    ASSERT_TRUE(clipboard.setString("first"));
    EXPECT_EQ(clipboard.changeCount(), 1u);

    clipboard.setWriteFails(true);
    EXPECT_FALSE(clipboard.setString("second"));
    EXPECT_FALSE(clipboard.write({{{html, "<p>"}}}));
    EXPECT_EQ(clipboard.string(), "first");
    EXPECT_EQ(clipboard.changeCount(), 1u);

    clipboard.clear();
    EXPECT_TRUE(clipboard.items().empty());
    EXPECT_EQ(clipboard.changeCount(), 2u);
}

}  // namespace
}  // namespace tessora
