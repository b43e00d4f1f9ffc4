/*
 * Checks which input sources a provider offers as layouts, how it names the current one, and what
 * happens when it is asked to switch. Each switching test reads the outcome from the simulated
 * system and often from the log as well, since a request that cannot be met is reported there.
 */
#include "SimLayoutsFixture.h"


namespace tessora {
namespace {

class SystemInputSourceProviderTest : public SimLayoutsFixture {};

TEST_F(SystemInputSourceProviderTest, SelectableLayoutsDescribeEachKeyboardLayout) {
    useLayouts({"us", "ru"});
    // With neither id nor name the source is still offered, and an empty language list gives an
    // empty primary language.
    sources.add({.id = std::nullopt, .localizedName = std::nullopt, .languages = {}, .xkbLayout = "de"});
    // This source has no XKB layout, and the two after it are not, or not known to be, selectable;
    // so three of the six sources remain.
    sources.add({.id = "ime", .localizedName = "Input method", .languages = {"ja"}, .xkbLayout = ""});
    sources.add({.id = "off", .selectCapable = false, .xkbLayout = "ua"});
    sources.add({.id = "odd", .selectCapable = std::nullopt, .xkbLayout = "ua"});

    const auto layouts = provider.selectableLayouts();
    ASSERT_EQ(layouts.size(), 3u);
    EXPECT_EQ(layouts[0].id, "xkb:us");
    EXPECT_EQ(layouts[0].name, "English (US)");
    EXPECT_EQ(layouts[0].primaryLanguage, "en");
    EXPECT_EQ(layouts[1].primaryLanguage, "ru");
    EXPECT_EQ(layouts[2].id, "unknown");
    EXPECT_EQ(layouts[2].name, "unknown") << "no localized name: named by its id";
    EXPECT_EQ(layouts[2].primaryLanguage, "");
}

TEST_F(SystemInputSourceProviderTest, CurrentLayoutID) {
    EXPECT_FALSE(provider.currentLayoutID());
    useLayouts({"us", "ru"});
    EXPECT_EQ(provider.currentLayoutID(), "xkb:us");
}

TEST_F(SystemInputSourceProviderTest, ActivateDirectSelectsByIdentityOrLogsWhyNot) {
    useLayouts({"us", "ru"});
    provider.activateInputSourceDirect(layout("xkb:us"));
    // The first layout became current by being added, which is not recorded as a selection; asking
    // for it again must not reach the system either.
    EXPECT_TRUE(sources.selections().empty());
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: 'xkb:us' already active"));

    provider.activateInputSourceDirect(layout("xkb:ru"));
    EXPECT_EQ(provider.currentLayoutID(), "xkb:ru");
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: switched to 'xkb:ru'"));

    // The refused switch has to leave ru current, so the provider cannot log success merely
    // because it made the request.
    sources.refuseNextSelection();
    provider.activateInputSourceDirect(layout("xkb:us"));
    EXPECT_EQ(provider.currentLayoutID(), "xkb:ru");
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: the system kept its input source instead of 'xkb:us'"));
}

TEST_F(SystemInputSourceProviderTest, SelectingALayoutThatVanishedSaysSo) {
    useLayouts({"us", "ru"});
    // Taken while ru still exists: after the removal layout() would find nothing and fail the
    // test.
    const auto ru = layout("xkb:ru");
    sources.remove(ru.source);
    provider.activateInputSourceDirect(ru);
    EXPECT_EQ(provider.currentLayoutID(), "xkb:us");
    EXPECT_TRUE(log.sink().contains("activateInputSourceDirect: 'xkb:ru' is no longer an input source"));
}

TEST_F(SystemInputSourceProviderTest, SwitchingTypesNothingIntoTheApplication) {
    useLayouts({"us", "ru"});
    provider.activateInputSourceDirect(layout("xkb:ru"));
    EXPECT_EQ(provider.currentLayoutID(), "xkb:ru");
    EXPECT_TRUE(poster.posted().empty()) << "no switch chord reaches the application";
}

}  // namespace
}  // namespace tessora
