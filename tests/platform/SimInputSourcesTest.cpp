/*
 * The tests check a registry of input sources, which are either keyboard layouts or input methods
 * without a layout. Adding a source yields a handle, and selecting, translating and removing go
 * through that handle. Two current values are tracked apart, the input source and the keyboard
 * layout, and selecting an input method moves only the first. The registry also records selection
 * attempts and counts translations, which lets tests see what was asked of it.
 */
#include "platform/sim/SimInputSources.h"

#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// Gives nullopt both when there is no source and when the source has no id, so a comparison with
// an id fails in either case.
std::optional<std::string> idOf(const std::optional<InputSourceProperties>& source) {
    return source ? source->id : std::nullopt;
}

// The empty last field names no layout, which is what makes this source an input method.
SimSourceDescription inputMethod(std::string id) {
    return SimSourceDescription{std::move(id), "Pinyin", {"zh-Hans"}, true, ""};
}

class SimInputSourcesTest : public testing::Test {
protected:
    // Declared before the handles because members are initialized in order and each handle comes
    // from it. Adding us first also makes it the current layout that later tests start from.
    SimInputSources sources;
    InputSourceHandle us = sources.addLayout("us").value();
    InputSourceHandle ru = sources.addLayout("ru").value();
    InputSourceHandle pinyin = sources.add(inputMethod("im.pinyin")).value();
};

TEST_F(SimInputSourcesTest, LayoutsCarryTheRegistryNameAndLanguage) {
    const auto listed = sources.enabledSources();
    ASSERT_EQ(listed.size(), 3u);
    // Sources are listed in the order they were added, so the indexes below follow the fixture.
    EXPECT_EQ(listed[0].handle, us);
    EXPECT_EQ(listed[0].id, "xkb:us");
    EXPECT_EQ(listed[0].localizedName, "English (US)");
    EXPECT_EQ(listed[0].languages, std::vector<std::string>{"en"});
    EXPECT_EQ(listed[0].selectCapable, true);
    EXPECT_TRUE(listed[0].hasKeyLayout);
    EXPECT_EQ(listed[1].id, "xkb:ru");
    EXPECT_EQ(listed[1].languages, std::vector<std::string>{"ru"});
    EXPECT_EQ(listed[2].id, "im.pinyin");
    EXPECT_FALSE(listed[2].hasKeyLayout);
}

TEST_F(SimInputSourcesTest, VariantsAreNamedAsXkbNamesThem) {
    const auto intl = sources.addLayout("us(intl)");
    ASSERT_TRUE(intl.has_value());
    EXPECT_EQ(sources.find("xkb:us(intl)"), intl);
    // The source's id has the "xkb:" prefix; the layout's own name does not.
    EXPECT_EQ(sources.layout(*intl)->name(), "us(intl)");
}

TEST_F(SimInputSourcesTest, UnknownLayoutsAreNotAdded) {
    EXPECT_EQ(sources.addLayout("zz"), std::nullopt);
    // A description naming an unknown layout is refused whole rather than added as a source
    // without a layout.
    EXPECT_EQ(sources.add(SimSourceDescription{"broken", "Broken", {}, true, "zz"}), std::nullopt);
    EXPECT_EQ(sources.enabledSources().size(), 3u);
}

TEST_F(SimInputSourcesTest, MissingPropertiesStayMissing) {
    const auto bare = sources.add(SimSourceDescription{std::nullopt, std::nullopt, {}, std::nullopt, ""});
    ASSERT_TRUE(bare.has_value());
    const auto properties = sources.enabledSources().back();
    EXPECT_EQ(properties.handle, *bare);
    EXPECT_EQ(properties.id, std::nullopt);
    EXPECT_EQ(properties.localizedName, std::nullopt);
    EXPECT_TRUE(properties.languages.empty());
    EXPECT_EQ(properties.selectCapable, std::nullopt);
    EXPECT_FALSE(properties.hasKeyLayout);
    EXPECT_EQ(sources.layout(*bare), nullptr);
}

TEST_F(SimInputSourcesTest, TheFirstKeyboardLayoutStartsCurrent) {
    SimInputSources fresh;
    // An input method added first does not become current; the first layout added after it does,
    // and the second layout does not displace it.
    fresh.add(inputMethod("im.first"));
    EXPECT_EQ(fresh.currentInputSource(), std::nullopt);
    fresh.addLayout("ru");
    fresh.addLayout("us");
    EXPECT_EQ(idOf(fresh.currentKeyboardLayout()), "xkb:ru");
    EXPECT_EQ(idOf(fresh.currentInputSource()), "xkb:ru");
}

TEST_F(SimInputSourcesTest, SelectingALayoutMakesItCurrentAndIsRecorded) {
    EXPECT_EQ(sources.select(ru), SourceSelection::selected);
    EXPECT_EQ(idOf(sources.currentKeyboardLayout()), "xkb:ru");
    EXPECT_EQ(idOf(sources.currentInputSource()), "xkb:ru");
    EXPECT_EQ(sources.selections(), std::vector<std::string>{"xkb:ru"});
}

TEST_F(SimInputSourcesTest, AnInputMethodLeavesTheKeyboardLayoutAsItWas) {
    sources.select(ru);
    EXPECT_EQ(sources.select(pinyin), SourceSelection::selected);
    EXPECT_EQ(idOf(sources.currentInputSource()), "im.pinyin");
    EXPECT_EQ(idOf(sources.currentKeyboardLayout()), "xkb:ru");
}

TEST_F(SimInputSourcesTest, ARefusalAnswersOneSelection) {
    sources.refuseNextSelection();
    // The refusal is used up by this call, so the same selection succeeds right after.
    EXPECT_EQ(sources.select(ru), SourceSelection::refused);
    EXPECT_EQ(idOf(sources.currentInputSource()), "xkb:us");
    EXPECT_EQ(sources.select(ru), SourceSelection::selected);
    EXPECT_EQ(idOf(sources.currentInputSource()), "xkb:ru");
    // Attempts are recorded whatever their answer, so the refused one appears too.
    EXPECT_EQ(sources.selections(), (std::vector<std::string>{"xkb:ru", "xkb:ru"}));
}

TEST_F(SimInputSourcesTest, RemovedSourcesAreGoneForGood) {
    sources.remove(ru);
    EXPECT_EQ(sources.find("xkb:ru"), std::nullopt);
    EXPECT_EQ(sources.enabledSources().size(), 2u);
    EXPECT_EQ(sources.select(ru), SourceSelection::sourceGone);
    // A handle that was not given out gets the same answer as a removed one, and both are recorded
    // as "unknown" because no id is left to look up.
    EXPECT_EQ(sources.select(InputSourceHandle{999}), SourceSelection::sourceGone);
    EXPECT_EQ(sources.selections(), (std::vector<std::string>{"unknown", "unknown"}));
    EXPECT_EQ(sources.translateKey(ru, KeyCode::f, 0), std::nullopt);

    // Adding the same layout again gives a new handle. Holders of the old one keep getting
    // sourceGone instead of silently reaching the new source.
    const auto again = sources.addLayout("ru");
    EXPECT_NE(again, ru);
    EXPECT_EQ(sources.select(ru), SourceSelection::sourceGone);
}

TEST_F(SimInputSourcesTest, RemovingTheCurrentSourceLeavesNoneCurrent) {
    sources.select(pinyin);
    sources.remove(pinyin);
    EXPECT_EQ(sources.currentInputSource(), std::nullopt);
    // The keyboard layout was us beneath the input method and survives its removal. Removing us
    // then leaves no layout, with ru not promoted in its place.
    EXPECT_EQ(idOf(sources.currentKeyboardLayout()), "xkb:us");

    sources.remove(us);
    EXPECT_EQ(sources.currentKeyboardLayout(), std::nullopt);
}

TEST_F(SimInputSourcesTest, MakeCurrentSwitchesWithoutRecording) {
    // Unlike select, this leaves no entry in selections, so a test can tell a switch made
    // elsewhere from one requested through select.
    sources.makeCurrent(ru);
    EXPECT_EQ(idOf(sources.currentKeyboardLayout()), "xkb:ru");
    EXPECT_TRUE(sources.selections().empty());
}

TEST_F(SimInputSourcesTest, TranslatesThroughTheSourcesLayoutAndCountsEveryAsk) {
    EXPECT_EQ(sources.translateKey(us, KeyCode::f, 0), "f");
    EXPECT_EQ(sources.translateKey(ru, KeyCode::f, EventFlag::shift), "А");
    EXPECT_EQ(sources.translateKey(pinyin, KeyCode::f, 0), std::nullopt);
    EXPECT_EQ(sources.translateKey(InputSourceHandle{999}, KeyCode::f, 0), std::nullopt);
    // Asks that gave nothing count as well: two translated, one had no layout and one had no
    // source.
    EXPECT_EQ(sources.translationCount(), 4u);
}

}  // namespace
}  // namespace tessora
