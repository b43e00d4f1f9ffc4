/*
 * Checks the simulated clipboard, which holds a list of items, each with its data under one or
 * more types, and counts its changes.
 */
#include "platform/sim/SimPasteboard.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

const std::string html = "text/html";

TEST(SimPasteboardTest, StringIsThePlainTextOfTheFirstItemWithSome) {
    SimPasteboard pasteboard;
    EXPECT_EQ(pasteboard.string(), std::nullopt);

    ASSERT_TRUE(pasteboard.write({{{html, "<b>rich</b>"}},
                                  {{html, "<i>both</i>"}, {Pasteboard::plainTextType, "both"}},
                                  {{Pasteboard::plainTextType, "plain"}}}));
    // The first item is passed over because it has HTML alone, and the third is never reached.
    EXPECT_EQ(pasteboard.string(), "both");
    EXPECT_EQ(pasteboard.items().size(), 3u);

    ASSERT_TRUE(pasteboard.setString("only"));
    // A new write replaces the earlier three items instead of adding to them.
    EXPECT_EQ(pasteboard.items(), (std::vector<PasteboardItem>{{{Pasteboard::plainTextType, "only"}}}));
}

TEST(SimPasteboardTest, EveryChangeCountsAndARefusedWriteChangesNothing) {
    SimPasteboard pasteboard;
    ASSERT_TRUE(pasteboard.setString("first"));
    EXPECT_EQ(pasteboard.changeCount(), 1u);

    pasteboard.setWriteFails(true);
    EXPECT_FALSE(pasteboard.setString("second"));
    EXPECT_FALSE(pasteboard.write({{{html, "<p>"}}}));
    EXPECT_EQ(pasteboard.string(), "first");
    EXPECT_EQ(pasteboard.changeCount(), 1u);

    // Clearing still works while writes are set to fail, and it counts as a change.
    pasteboard.clear();
    EXPECT_TRUE(pasteboard.items().empty());
    EXPECT_EQ(pasteboard.changeCount(), 2u);
}

}  // namespace
}  // namespace tessora
