#include "tests/x11/X11Fixture.h"
#include "platform/x11/X11InputSources.h"

#include "platform/KeyCodes.h"

#include <X11/XKBlib.h>

namespace tessora::test {
namespace {

class X11InputSourcesTest : public X11Fixture {
protected:
    std::vector<std::string> ids() const {
        std::vector<std::string> result;
        for (const auto& source : sources->enabledSources()) result.push_back(source.id.value_or(""));
        return result;
    }
    std::string current() const { return sources->currentKeyboardLayout()->id.value_or(""); }
    // What another client of the server sees as the locked group.
    int serverGroup() {
        XkbStateRec state;
        // Asks the server itself, so the answer does not rest on what sources believes.
        XkbGetState(display->xlib(), XkbUseCoreKbd, &state);
        return state.locked_group;
    }

    void SetUp() override {
        X11Fixture::SetUp();
        sources = std::make_unique<X11InputSources>(*display);
    }

    std::unique_ptr<X11InputSources> sources;
};

TEST_F(X11InputSourcesTest, TheKeymapGroupsAreTheSourcesWithTheirNamesAndLanguages) {
    const auto all = sources->enabledSources();
    ASSERT_EQ(ids(), (std::vector<std::string>{"xkb:us", "xkb:ru"}));
    EXPECT_EQ(all[0].localizedName, "English (US)");
    EXPECT_EQ(all[0].languages, std::vector<std::string>{"en"});
    EXPECT_EQ(all[1].languages, std::vector<std::string>{"ru"});
    EXPECT_TRUE(all[1].hasKeyLayout);
    EXPECT_EQ(current(), "xkb:us");
}

TEST_F(X11InputSourcesTest, SelectingASourceLocksItsGroupOnTheServer) {
    const auto russian = sources->enabledSources().at(1);
    EXPECT_EQ(sources->select(russian.handle), SourceSelection::selected);
    EXPECT_EQ(current(), "xkb:ru");
    EXPECT_EQ(serverGroup(), 1);
    EXPECT_EQ(sources->select(InputSourceHandle{999}), SourceSelection::sourceGone);
    sources->select(sources->enabledSources().at(0).handle);
}

TEST_F(X11InputSourcesTest, AGroupSwitchedElsewhereBecomesCurrent) {
    // Goes past sources, which has to learn of the switch from the server's event; hence the wait
    // before current is compared.
    XkbLockGroup(display->xlib(), XkbUseCoreKbd, 1);
    EXPECT_TRUE(pumpUntil([&] { return current() == "xkb:ru"; }));
    XkbLockGroup(display->xlib(), XkbUseCoreKbd, 0);
    EXPECT_TRUE(pumpUntil([&] { return current() == "xkb:us"; }));
}

TEST_F(X11InputSourcesTest, KeysTranslateInEachGroupsLayout) {
    const auto all = sources->enabledSources();
    EXPECT_EQ(sources->translateKey(all[0].handle, KeyCode::f, 0), "f");
    // The same key gives the Cyrillic "а" in the second group, not the Latin letter, and its
    // capital with Shift.
    EXPECT_EQ(sources->translateKey(all[1].handle, KeyCode::f, 0), "а");
    EXPECT_EQ(sources->translateKey(all[1].handle, KeyCode::f, EventFlag::shift), "А");
    EXPECT_EQ(sources->translateKey(InputSourceHandle{999}, KeyCode::f, 0), std::nullopt);
}

TEST_F(X11InputSourcesTest, ANewKeymapRebuildsTheListAndKeepsTheHandlesOfLayoutsThatStay) {
    const InputSourceHandle us = sources->enabledSources().at(0).handle;
    ASSERT_TRUE(server->setKeymap("us,de,ru(phonetic)"));
    // The old list had two entries, so a size of three shows that the rebuild has happened.
    ASSERT_TRUE(pumpUntil([&] { return ids().size() == 3; })) << ids().size();
    EXPECT_EQ(ids(), (std::vector<std::string>{"xkb:us", "xkb:de", "xkb:ru(phonetic)"}));
    // The us layout is in both keymaps, so the handle taken before the change must still name it.
    EXPECT_EQ(sources->enabledSources().at(0).handle, us);
    // Groups count from zero, so the third source is in group 2.
    EXPECT_EQ(sources->groupOf(sources->enabledSources().at(2).handle), 2);
}

}  // namespace
}  // namespace tessora::test
