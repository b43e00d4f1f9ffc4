#include "DesktopFixture.h"

#include "platform/KeyCodes.h"

#include <linux/input-event-codes.h>

namespace tessora {
namespace {

class KeystrokeResolverTest : public DesktopFixture {};

TEST_F(KeystrokeResolverTest, ReadsTheKeyAgainstTheCurrentLayout) {
    desktop.typeText("fd");
    makeCurrent("xkb:ru");
    EXPECT_EQ(keyDowns[0].text, "f") << "typed while the US layout was current";
    EXPECT_EQ(keyboard.resolver.resolve(keyDowns[0]), "а");
    EXPECT_EQ(keyboard.resolver.resolve(keyDowns[1]), "в");
}

TEST_F(KeystrokeResolverTest, KeysWithoutACharacterFallBackToTheEventsOwnText) {
    for (const std::uint16_t key : {KeyCode::enter, KeyCode::tab, KeyCode::escape, KeyCode::left}) {
        desktop.pressKey(key);
        KeyboardEvent event = lastKeyDown();
        EXPECT_EQ(keyboard.resolver.resolve(event), std::nullopt) << key;
        event.text = std::string(1, '\r');
        EXPECT_EQ(keyboard.resolver.resolve(event), "\r") << key;
    }
}

TEST_F(KeystrokeResolverTest, ALayoutOutsideTheSelectableListResolvesToTheEventsText) {
    const auto hidden = desktop.inputSources().add({.id = "hidden", .selectCapable = false, .xkbLayout = "de"});
    // Typed while the US layout is current. The German layout has "z" on this key, so getting "y"
    // back shows that the event's text was used.
    desktop.typeText("y");
    desktop.inputSources().makeCurrent(*hidden);
    EXPECT_FALSE(keyboard.resolver.currentLayout());
    EXPECT_EQ(keyboard.resolver.resolve(lastKeyDown()), "y");
}

TEST_F(KeystrokeResolverTest, CurrentLayoutIsReadAgainOnlyWhenItsIdChanges) {
    EXPECT_EQ(keyboard.resolver.currentLayout()->id, "xkb:us");
    makeCurrent("xkb:ru");
    EXPECT_EQ(keyboard.resolver.currentLayout()->id, "xkb:ru");
    // Removes the layout that is in use, which leaves the system with none to report.
    desktop.inputSources().remove(*desktop.inputSources().find("xkb:ru"));
    EXPECT_EQ(keyboard.resolver.currentLayout()->id, "xkb:ru") << "no current layout: the cached record stands";
}

// An event carries its whole text in UTF-8, however long: a compose sequence or an input
// method's commit is kept as typed.
TEST(KeystrokeResolverEventText, KeepsTheEventsWholeText) {
    KeyboardEvent event;
    EXPECT_EQ(KeystrokeResolver::eventCharacter(event), std::nullopt);
    for (const std::string& text : {std::string("ab"), std::string(40, 'a'), std::string(31, 'a') + "😀",
                                   std::string(20, 'a') + "ффф" + std::string(20, 'b')}) {
        event.text = text;
        EXPECT_EQ(KeystrokeResolver::eventCharacter(event), text) << text;
    }
}

class DeadKeyResolverTest : public DesktopFixture {
protected:
    // The international US layout provides the dead keys and the third level that the plain one
    // lacks.
    DeadKeyResolverTest() : DesktopFixture({"us(intl)", "ru"}) {}
};

TEST_F(DeadKeyResolverTest, ADeadKeyFallsBackToTheEventsOwnText) {
    desktop.pressKey(KEY_APOSTROPHE);  // apostrophe: a dead key on this layout
    KeyboardEvent event = lastKeyDown();
    EXPECT_EQ(keyboard.resolver.resolve(event), std::nullopt);
    event.text = "´";
    EXPECT_EQ(keyboard.resolver.resolve(event), "´");
}

TEST_F(DeadKeyResolverTest, TheThirdLevelIsReadAsTypedAndAltIsNot) {
    desktop.pressKey(KeyCode::e, EventFlag::altGr);
    EXPECT_EQ(lastKeyDown().text, "é");
    EXPECT_EQ(keyboard.resolver.resolve(lastKeyDown()), "é");
    desktop.pressKey(KeyCode::e, EventFlag::altGr | EventFlag::shift);
    EXPECT_EQ(keyboard.resolver.resolve(lastKeyDown()), "É");
    desktop.pressKey(KeyCode::e, EventFlag::alt);
    EXPECT_EQ(lastKeyDown().text, "e") << "Alt chooses no level";
}

}  // namespace
}  // namespace tessora
