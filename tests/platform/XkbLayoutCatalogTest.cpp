/*
 * Looks keyboard layouts up by name in one shared catalogue and compares their language and
 * description, or expects nullopt for a name it lacks. A variant is written in brackets after its
 * layout, as in us(intl).
 */
#include "platform/xkb/XkbLayoutCatalog.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

TEST(XkbLayoutCatalogTest, GivesTheTwoLetterLanguageOfLayoutsAndVariants) {
    struct Case {
        const char* name;
        const char* language;
    };
    // The registry spells these "eng", "rus", "ukr" and "ger"; variants may list none.
    const Case cases[] = {{"us", "en"}, {"ru", "ru"}, {"ua", "uk"}, {"gb", "en"}, {"de", "de"}, {"us(intl)", "en"},
                          {"de(nodeadkeys)", "de"}};
    for (const auto& c : cases) {
        const auto layout = XkbLayoutCatalog::shared().find(c.name);
        // Stops at the first missing layout, because the lines below dereference the optional.
        ASSERT_TRUE(layout.has_value()) << c.name;
        EXPECT_EQ(layout->name, c.name);
        EXPECT_EQ(layout->language, c.language) << c.name;
    }
}

TEST(XkbLayoutCatalogTest, DescribesLayoutsAsTheRegistryNamesThem) {
    EXPECT_EQ(XkbLayoutCatalog::shared().find("us")->description, "English (US)");
    EXPECT_EQ(XkbLayoutCatalog::shared().find("us(intl)")->description, "English (US, intl., with dead keys)");
}

TEST(XkbLayoutCatalogTest, KnowsNothingOfLayoutsXkbLacks) {
    EXPECT_EQ(XkbLayoutCatalog::shared().find("zz"), std::nullopt);
    // A known layout with an unknown variant is absent too; it does not fall back to plain us.
    EXPECT_EQ(XkbLayoutCatalog::shared().find("us(zz)"), std::nullopt);
    EXPECT_EQ(XkbLayoutCatalog::shared().find(""), std::nullopt);
}

}  // namespace
}  // namespace tessora
