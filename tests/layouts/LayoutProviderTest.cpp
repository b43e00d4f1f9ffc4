/*
 * Checks how one or two layouts are chosen from the list of selectable ones: the preferred pair,
 * the first Latin or Cyrillic layout, the next in the cycle and the current one. The tests change
 * the simulated sources or the preferred languages and then ask again on the same provider, so
 * answers have to follow the present state. Where nothing fits, the answer is an empty optional
 * or, for pairs and cycling, often the start of the list.
 */
#include "SimLayoutsFixture.h"

namespace tessora {
namespace {

class LayoutProviderTest : public SimLayoutsFixture {
protected:
    // Reduces the pair to its ids, in order, so that a missing pair and swapped layouts both show
    // up in a plain comparison.
    std::optional<std::pair<std::string, std::string>> pairIDs() {
        const auto pair = layouts.preferredPair();
        if (!pair) return std::nullopt;
        return std::pair{pair->first.id, pair->second.id};
    }
};

using IDs = std::pair<std::string, std::string>;

struct PreferredPairCase {
    const char* name;
    std::vector<std::string> preferred;
    std::optional<IDs> expected;
};

TEST_F(LayoutProviderTest, PreferredPairFollowsThePreferredLanguages) {
    useLayouts({"us", "gb", "ru"});
    const PreferredPairCase cases[] = {
        {"first language's layout is A", {"ru-RU", "en-US"}, IDs{"xkb:ru", "xkb:us"}},
        {"second language skips the chosen layout", {"en-US", "en-GB"}, IDs{"xkb:us", "xkb:gb"}},
        {"underscore identifiers", {"ru_RU", "en_GB"}, IDs{"xkb:ru", "xkb:us"}},
        {"script subtags", {"zh-Hans-CN", "ru"}, IDs{"xkb:us", "xkb:gb"}},
        {"one language falls back to list order", {"ru-RU"}, IDs{"xkb:us", "xkb:gb"}},
        {"no language matches", {"ja-JP", "fr-FR"}, IDs{"xkb:us", "xkb:gb"}},
        {"no preferred languages", {}, IDs{"xkb:us", "xkb:gb"}},
    };
    for (const auto& c : cases) {
        settings.setPreferredLanguages(c.preferred);
        // Matching goes by language and ignores the region, so en_GB gives xkb:us, the first
        // English layout. Two languages must each find a layout: with zh-Hans-CN and ru nothing
        // matches Chinese, and the pair falls back to the first two in the list although a Russian
        // layout is present.
        EXPECT_EQ(pairIDs(), c.expected) << c.name;
    }
}

TEST_F(LayoutProviderTest, NoPairWithOneLayoutOrOneSharedId) {
    EXPECT_FALSE(layouts.preferredPair()) << "no layouts";
    useLayouts({"us"});
    settings.setPreferredLanguages({"en-US", "ru-RU"});
    EXPECT_FALSE(layouts.preferredPair());
    EXPECT_FALSE(layouts.layoutSelection());
    // This source matches the preferred ru, so by language alone there would now be a pair; the
    // shared id rules it out.
    sources.add({.id = "xkb:us", .localizedName = "Second US", .languages = {"ru"}, .xkbLayout = "ru"});
    EXPECT_FALSE(layouts.preferredPair()) << "two sources with one id are one layout";
}

TEST_F(LayoutProviderTest, LayoutSelectionCarriesThePairAndItsMaps) {
    useLayouts({"us", "ru"});
    settings.setPreferredLanguages({"ru-RU", "en-US"});
    const auto selection = layouts.layoutSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->pair.id, "xkb:ru-xkb:us");
    EXPECT_EQ(selection->sourceAID, "xkb:ru");
    EXPECT_EQ(selection->sourceBID, "xkb:us");
    // Russian is side A because it comes first in the preferred languages, although us was added
    // first.
    EXPECT_EQ(selection->pair.aToB().at("а"), "f");
}

TEST_F(LayoutProviderTest, ScriptLayoutsAreTheFirstOfTheirScript) {
    sources.add({.id = "none", .xkbLayout = "us"});
    sources.add({.id = "caps", .languages = {"EN"}, .xkbLayout = "us"});
    sources.add({.id = "serbian", .languages = {"sr"}, .xkbLayout = "rs"});
    sources.add({.id = "russian", .languages = {"ru-RU"}, .xkbLayout = "ru"});
    // The source none is passed over for its missing language, although its keys are those of the
    // US layout. Below, Serbian comes before Russian by list order alone.
    EXPECT_EQ(layouts.latinLayout()->id, "caps") << "language is lower-cased; an empty one counts as neither";
    EXPECT_EQ(layouts.cyrillicLayout()->id, "serbian");
}

TEST_F(LayoutProviderTest, NoScriptLayoutWhenNoneQualifies) {
    useLayouts({"us", "de"});
    EXPECT_FALSE(layouts.cyrillicLayout());
    EXPECT_EQ(layouts.latinLayout()->id, "xkb:us");
}

TEST_F(LayoutProviderTest, NextLayoutCyclesAndDefaultsToTheFirst) {
    EXPECT_FALSE(layouts.nextLayout("xkb:us")) << "no layouts";
    useLayouts({"us", "ru", "de"});
    EXPECT_EQ(layouts.nextLayout("xkb:us")->id, "xkb:ru");
    EXPECT_EQ(layouts.nextLayout("xkb:de")->id, "xkb:us") << "after the last comes the first";
    EXPECT_EQ(layouts.nextLayout("xkb:fr")->id, "xkb:us") << "an unknown id gives the first";
    EXPECT_EQ(layouts.nextLayout(std::nullopt)->id, "xkb:us");
}

TEST_F(LayoutProviderTest, NextLayoutOfASingleLayoutIsItself) {
    useLayouts({"ru"});
    EXPECT_EQ(layouts.nextLayout("xkb:ru")->id, "xkb:ru");
}

TEST_F(LayoutProviderTest, CurrentLayoutIsTheSelectableLayoutThatIsActive) {
    EXPECT_FALSE(layouts.currentLayout()) << "no layouts at all";
    useLayouts({"us", "ru"});
    EXPECT_EQ(layouts.currentLayout()->id, "xkb:us");
    sources.makeCurrent(*sources.find("xkb:ru"));
    EXPECT_EQ(layouts.currentLayout()->id, "xkb:ru");
}

TEST_F(LayoutProviderTest, CurrentLayoutThatIsNotSelectableIsNone) {
    useLayouts({"us"});
    const auto hidden = sources.add({.id = "hidden", .selectCapable = false, .xkbLayout = "ru"});
    sources.makeCurrent(*hidden);
    // The active source is hidden from the list, and the first selectable layout must not be
    // reported in its place.
    EXPECT_FALSE(layouts.currentLayout());
}

TEST_F(LayoutProviderTest, WithoutACurrentLayoutTheFirstLayoutIsCurrent) {
    useLayouts({"us", "ru"});
    sources.remove(*sources.find("xkb:us"));
    // Removing us takes away the source that was current, so the first one left stands in for it.
    EXPECT_EQ(layouts.currentLayout()->id, "xkb:ru");
}

}  // namespace
}  // namespace tessora
