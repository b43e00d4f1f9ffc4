/*
 * Checks both directions of a compiled XKB layout: translate turns a key and modifiers into text,
 * and keyFor turns text back into a stroke. The fixed cases pin single answers, from letters and
 * dead keys to keys that type nothing and codes without a key. The last test then walks the whole
 * lookup order on four layouts and feeds what translate gives into keyFor, so the two must agree.
 * Except where compile itself is tested, keyboards come from one shared cache, which works because
 * the tests only query them.
 */
#include "platform/xkb/XkbLayout.h"

#include "platform/KeyCodes.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

namespace tessora {
namespace {

// Short names for the tables below. The KEY_ constants and the KeyCode ones are passed to the same
// calls, so both use one numbering.
constexpr std::uint64_t command = EventFlag::super;
constexpr std::uint64_t shift = EventFlag::shift;
constexpr std::uint64_t capsLock = EventFlag::capsLock;
constexpr std::uint64_t levelThree = EventFlag::altGr;
constexpr std::uint16_t apostrophe = KEY_APOSTROPHE;
constexpr std::uint16_t keypadMultiply = KEY_KPASTERISK;

// Compiling a keymap is the slow part, so every test shares one per layout.
const XkbLayout& layout(const std::string& name) {
    // The map holds pointers, so a reference handed out earlier stays good when another layout is
    // added. A failed compile leaves a null entry, and the next call for that name tries again.
    static std::map<std::string, std::unique_ptr<XkbLayout>> compiled;
    auto& entry = compiled[name];
    if (!entry) {
        entry = XkbLayout::compile(name);
    }
    if (!entry) {
        // GoogleTest's ASSERT macros need a function returning void. An exception fails the
        // calling test before a null pointer is dereferenced.
        throw std::runtime_error("XKB has no layout " + name);
    }
    return *entry;
}

TEST(XkbLayoutTest, CompilesLayoutsAndVariantsXkbKnows) {
    for (const char* name : {"us", "ru", "us(intl)", "de(nodeadkeys)"}) {
        const auto compiled = XkbLayout::compile(name);
        // Must stop the test on null, since the next check dereferences the result.
        ASSERT_NE(compiled, nullptr) << name;
        EXPECT_EQ(compiled->name(), name);
    }
}

TEST(XkbLayoutTest, RejectsNamesThatAreNotOneKnownLayout) {
    // Empty and "us,ru" would otherwise compile as XKB's default or as two groups.
    for (const char* name : {"zz", "us(zz)", "", "us,ru", "us(intl", "(intl)", "us()", "us+ru"}) {
        EXPECT_EQ(XkbLayout::compile(name), nullptr) << '"' << name << '"';
    }
}

struct Translation {
    const char* layout;
    std::uint16_t keyCode;
    std::uint64_t modifiers;
    // Two kinds of nothing are kept apart: an empty string is a key that types no text, nullopt a
    // code with no key. Swapping them in a row fails it.
    std::optional<std::string> text;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the struct; without
// it a failing row would be shown as raw bytes.
void PrintTo(const Translation& t, std::ostream* out) {
    *out << t.layout << " key " << t.keyCode << " modifiers " << t.modifiers;
}

class XkbLayoutTranslationTest : public testing::TestWithParam<Translation> {};

TEST_P(XkbLayoutTranslationTest, TypesWhatTheKeyboardTypes) {
    const auto& c = GetParam();
    EXPECT_EQ(layout(c.layout).translate(c.keyCode, c.modifiers), c.text);
}

INSTANTIATE_TEST_SUITE_P(Keys, XkbLayoutTranslationTest,
                         testing::Values(Translation{"us", KeyCode::f, 0, "f"},
                                         Translation{"us", KeyCode::f, shift, "F"},
                                         Translation{"us", KeyCode::f, capsLock, "F"},
                                         Translation{"us", KeyCode::f, command, "f"},
                                         Translation{"us", KeyCode::f, command | shift, "F"},
                                         Translation{"ru", KeyCode::f, 0, "а"},
                                         Translation{"ru", KeyCode::f, shift, "А"},
                                         Translation{"us", KeyCode::space, 0, " "},
                                         Translation{"us(intl)", KeyCode::e, 0, "e"},
                                         Translation{"us(intl)", KeyCode::e, levelThree, "é"},
                                         Translation{"us(intl)", KeyCode::e, levelThree | shift, "É"},
                                         // Dead keys start a composition and type nothing themselves.
                                         Translation{"us(intl)", apostrophe, 0, ""},
                                         Translation{"us(intl)", KeyCode::grave, 0, ""},
                                         Translation{"us(intl)", apostrophe, levelThree, "'"},
                                         // Keys that act rather than type.
                                         Translation{"us", KeyCode::enter, 0, ""},
                                         Translation{"us", KeyCode::escape, 0, ""},
                                         Translation{"us", KeyCode::tab, 0, ""},
                                         Translation{"us", KeyCode::backspace, 0, ""},
                                         Translation{"us", KeyCode::left, 0, ""},
                                         Translation{"us", KeyCode::up, shift, ""},
                                         Translation{"us", KeyCode::leftShift, 0, ""},
                                         // The keypad types digits with Num Lock on, and moves without.
                                         Translation{"us", KEY_KP1, EventFlag::numLock, "1"},
                                         Translation{"us", KEY_KP1, 0, ""},
                                         // Key codes the keyboard has no key for.
                                         Translation{"us", KEY_RESERVED, 0, std::nullopt},
                                         Translation{"us", 1000, 0, std::nullopt}));

TEST(XkbLayoutTest, ControlReachesTheKeymap) {
    // Pins only that Control changes the answer. A control character, an empty string or nullopt
    // would all pass.
    EXPECT_NE(layout("us").translate(KeyCode::f, EventFlag::control), "f");
}

TEST(XkbLayoutTest, KeyForFindsTheFirstStroke) {
    EXPECT_EQ(layout("us").keyFor("f"), (KeyStroke{KeyCode::f, 0}));
    EXPECT_EQ(layout("us").keyFor("F"), (KeyStroke{KeyCode::f, shift}));
    EXPECT_EQ(layout("ru").keyFor("А"), (KeyStroke{KeyCode::f, shift}));
    EXPECT_EQ(layout("us(intl)").keyFor("É"), (KeyStroke{KeyCode::e, levelThree | shift}));
    // The main block's 8 comes before the keypad, which types * without Shift.
    EXPECT_EQ(layout("us").keyFor("*"), (KeyStroke{KEY_8, shift}));
    // Shows that a stroke without Shift exists for the same text, so the answer above really comes
    // from the order of keys and not from a lack of choice.
    EXPECT_EQ(layout("us").translate(keypadMultiply, 0), "*");
    // The ISO keyboards' extra key also types < on the US layout, but Shift+comma stands
    // for it, as on every keyboard.
    EXPECT_EQ(layout("us").keyFor("<"), (KeyStroke{KEY_COMMA, shift}));
    EXPECT_EQ(layout("us").translate(KeyCode::key102nd, 0), "<");
}

TEST(XkbLayoutTest, KeyForAnswersNoneForWhatNoKeyTypes) {
    // This is the Cyrillic letter, which merely looks like the Latin a that the US layout types.
    EXPECT_EQ(layout("us").keyFor("а"), std::nullopt);
    // Many keys translate to an empty string, so a plain search for equal text would wrongly
    // return one of them.
    EXPECT_EQ(layout("us").keyFor(""), std::nullopt);
    // Each letter has a key, but one stroke has to type the whole text.
    EXPECT_EQ(layout("us").keyFor("fa"), std::nullopt);
    // Return translates to an empty string, so no stroke stands for its character.
    EXPECT_EQ(layout("us").keyFor("\r"), std::nullopt);
}

// Every stroke that types something leads keyFor to a stroke typing the same text, and
// never to one that comes later in the lookup order.
TEST(XkbLayoutTest, KeyForRoundTripsEveryTypedCharacter) {
    // The order matters: a state's index is its rank when two strokes of one key type the same
    // text, plain first and both modifiers last.
    constexpr std::array<std::uint64_t, 4> states{0, shift, levelThree, levelThree | shift};
    for (const char* name : {"us", "ru", "us(intl)", "de"}) {
        const auto& keyboard = layout(name);
        for (std::size_t position = 0; position < KeyCode::lookupOrder.size(); ++position) {
            const std::uint16_t keyCode = KeyCode::lookupOrder[position];
            for (std::size_t rank = 0; rank < states.size(); ++rank) {
                const auto text = keyboard.translate(keyCode, states[rank]);
                if (!text || text->empty()) {
                    continue;
                }
                SCOPED_TRACE(std::string(name) + " " + *text);
                const auto stroke = keyboard.keyFor(*text);
                ASSERT_TRUE(stroke.has_value());
                // Compares texts, not strokes, because several keys may type the same character
                // and keyFor names just one.
                EXPECT_EQ(keyboard.translate(stroke->keyCode, stroke->flags), text);
                // A flag set outside the four states gives rank 4, and a key outside the lookup
                // order gives its full size as position. Neither can satisfy the check below by
                // accident.
                const auto strokeRank = std::ranges::find(states, stroke->flags) - states.begin();
                const auto strokePosition = std::ranges::find(KeyCode::lookupOrder, stroke->keyCode) -
                                            KeyCode::lookupOrder.begin();
                // An earlier key passes with any modifiers; the same key passes only with an equal
                // or lower rank. For "*" on US, Shift+8 leads back to itself, rank 1 against 1,
                // while a keypad key further down the order passes because 8 precedes it.
                EXPECT_TRUE(static_cast<std::size_t>(strokePosition) < position ||
                            (stroke->keyCode == keyCode && static_cast<std::size_t>(strokeRank) <= rank));
            }
        }
    }
}

}  // namespace
}  // namespace tessora
