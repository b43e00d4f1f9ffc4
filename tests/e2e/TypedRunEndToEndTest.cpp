#include "testing/SimulatedTessora.h"

#include "layouts/SystemInputSourceProvider.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimTextField.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tessora {
namespace {

// Keys typed as a person reads them off the key caps of one layout, after a pause or a
// click when asked.
struct Typing {
    std::string keys;
    std::string capsOf = "us";
    double pauseBefore = 0;
    bool clickBefore = false;
};

struct RunCase {
    const char* name;
    const char* active;  // the layout current when typing starts
    std::vector<Typing> typing;
    const char* shown;  // what the field shows in the end
};

std::ostream& operator<<(std::ostream& out, const RunCase& c) { return out << c.name; }

// Words typed one after another in one field: short words are read with the words around
// them, and a word that moves to the other layout takes along the words before it that
// were plainly typed in that layout too.
class TypedRunEndToEnd : public ::testing::Test {
protected:
    explicit TypedRunEndToEnd(const std::vector<std::string>& layouts = {"us", "ru"}) : app({.layouts = layouts}) {}

    void activate(std::string_view layoutName) {
        auto& sources = app.core.inputSources();
        for (const auto& layout : sources.selectableLayouts()) {
            if (layout.id == "xkb:" + std::string(layoutName)) sources.activateInputSourceDirect(layout);
        }
    }
    void type(const Typing& typing) {
        if (typing.pauseBefore > 0) app.desktop.time().advance(typing.pauseBefore);
        if (typing.clickBefore) app.desktop.click();
        ASSERT_TRUE(app.desktop.typeKeys(typing.keys, typing.capsOf));
        app.desktop.time().runUntilIdle();
    }

    void tapAlt() {
        app.desktop.pressModifier(KeyCode::leftAlt);
        app.desktop.releaseModifier(KeyCode::leftAlt);
        app.desktop.time().runUntilIdle();
    }
    std::string text() { return app.desktop.field().text(); }
    std::string layout() const { return app.core.inputSources().currentLayoutID().value_or(""); }

    SimulatedTessora app;
};

class TypedRuns : public TypedRunEndToEnd, public ::testing::WithParamInterface<RunCase> {};

TEST_P(TypedRuns, ShowAsMeant) {
    const RunCase& c = GetParam();
    activate(c.active);
    for (const Typing& typing : c.typing) type(typing);
    EXPECT_EQ(text(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedRuns,
    ::testing::Values(
        // Short words of both languages move with the word after them.
        RunCase{"EnglishAfterShortWords", "ru", {{"of that but "}}, "of that but "},
        RunCase{"RussianAfterSingleLetters", "us", {{"я дома, ты и я. ", "ru"}}, "я дома, ты и я. "},
        RunCase{"RussianProse", "us", {{"с тем и все, что было. ", "ru"}}, "с тем и все, что было. "},
        RunCase{"CapitalI", "ru", {{"I is that "}}, "I is that "},
        // English prose keeps its letters and short words.
        RunCase{"EnglishLetters", "us", {{"I saw a C program and J. Smith vs them. "}},
                "I saw a C program and J. Smith vs them. "},
        RunCase{"ShortWordAfterAnEnglishWord", "us", {{"OK "}, {"на все ", "ru"}}, "OK на все "},
        // The look-back stops at a word of the layout's own language.
        RunCase{"RussianWordBeforeEnglish", "ru", {{"Я видел ", "ru"}, {"that "}}, "Я видел that "},
        // Punctuation typed on the wrong layout's keys before and after a word moves with it.
        RunCase{"QuotesAndColon", "us", {{"\"Искусство\" - помни: не вор. ", "ru"}}, "\"Искусство\" - помни: не вор. "},
        RunCase{"SlashesAndAmpersands", "us", {{"and/or w/o R&D, ls&, /usr/bin "}}, "and/or w/o R&D, ls&, /usr/bin "},
        // A pause or a click ends the run.
        RunCase{"AfterAPause", "ru", {{"of "}, {"that ", "us", 11}}, "ща that "},
        RunCase{"AfterAClick", "ru", {{"of "}, {"that ", "us", 0, true}}, "ща that "}));

TEST_F(TypedRunEndToEnd, TheHotkeyTakesBackTheWholeEdit) {
    activate("ru");
    type({"of that "});
    ASSERT_EQ(text(), "of that ");
    tapAlt();
    EXPECT_EQ(text(), "ща ерфе ");
    EXPECT_EQ(layout(), "xkb:ru");
}

TEST_F(TypedRunEndToEnd, ReturnFinishesTheRunWithItsWords) {
    activate("ru");
    type({"of that"});
    app.desktop.pressKey(KeyCode::enter);
    app.desktop.time().runUntilIdle();
    EXPECT_EQ(text(), "of that\n");
}

class ThreeLayouts : public TypedRunEndToEnd {
protected:
    ThreeLayouts() : TypedRunEndToEnd({"us", "ru", "ua"}) {}
};

TEST_F(ThreeLayouts, EachLanguageGoesToItsOwnLayout) {
    type({"ghbdsn? "});
    EXPECT_EQ(text(), "привіт, ");
    EXPECT_EQ(layout(), "xkb:ua");

    app.desktop.click();
    activate("us");
    type({"ghbdtn "});
    EXPECT_EQ(text(), "привіт, привет ");
    EXPECT_EQ(layout(), "xkb:ru");
}

}  // namespace
}  // namespace tessora
