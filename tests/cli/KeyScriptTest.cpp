/*
 * Checks how a key script, text mixed with names in braces, is read into a list of actions, and
 * what is said when it cannot be read. Nothing is pressed here: one table compares the parsed
 * actions, the other the error left in the string passed to parse. A single bad piece refuses the
 * whole script, even when good text stands before it.
 */
#include "cli/KeyScript.h"

#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

using Actions = std::vector<KeyAction>;

// A key press with no modifiers held; the first member of PressKey is the list of modifiers.
PressKey key(std::uint16_t keyCode) { return PressKey{{}, keyCode}; }

struct GoodCase {
    std::string keys;
    Actions actions;
};

TEST(KeyScriptTest, ReadsTextKeysTapsAndChords) {
    // Names are read without regard to case, and "{Control+Shift+Z}" yields the lower-case "z". A
    // one-character key stays text, such as "c", because its key depends on the layout, while
    // named keys become key codes at once. In "{ctrl++}" the last plus is the key itself. "{{"
    // stands for one brace but "}}" is not shortened, so "{{x}}" reads as "{x}}", and it joins its
    // neighbours in a single TypeText.
    const GoodCase cases[] = {
        {"", {}},
        {"ghbdtn vbh ", {TypeText{"ghbdtn vbh "}}},
        {"ab{enter}c", {TypeText{"ab"}, key(KeyCode::enter), TypeText{"c"}}},
        {"{ENTER}{Tab}{esc}{backspace}{delete}{space}",
         {key(KeyCode::enter), key(KeyCode::tab), key(KeyCode::escape), key(KeyCode::backspace),
          key(KeyCode::forwardDelete), key(KeyCode::space)}},
        {"{left}{right}{up}{down}{home}{end}",
         {key(KeyCode::left), key(KeyCode::right), key(KeyCode::up), key(KeyCode::down), key(KeyCode::home),
          key(KeyCode::end)}},
        {"x{alt}{Alt2}{fn}",
         {TypeText{"x"}, TapModifier{KeyCode::leftAlt, 1}, TapModifier{KeyCode::leftAlt, 2},
          TapModifier{KeyCode::function, 1}}},
        {"{click}{select-all}{wait:250}{wait:0}{wait:3600000}{secure-on}{secure-off}",
         {ClickField{}, PressKey{{KeyCode::leftControl}, KeyCode::a}, Wait{250}, Wait{0}, Wait{3'600'000},
          SetSecureInput{true}, SetSecureInput{false}}},
        {"{ctrl+c}{Control+Shift+Z}{ctrl+backspace}{shift+left}",
         {PressKey{{KeyCode::leftControl}, "c"}, PressKey{{KeyCode::leftControl, KeyCode::leftShift}, "z"},
          PressKey{{KeyCode::leftControl}, KeyCode::backspace}, PressKey{{KeyCode::leftShift}, KeyCode::left}}},
        {"{control+alt+super+fn+x}{ctrl++}{super+ф}{super+space}",
         {PressKey{{KeyCode::leftControl, KeyCode::leftAlt, KeyCode::leftSuper, KeyCode::function}, "x"},
          PressKey{{KeyCode::leftControl}, "+"}, PressKey{{KeyCode::leftSuper}, "ф"},
          PressKey{{KeyCode::leftSuper}, KeyCode::space}}},
        // Braces typed as text.
        {"{{x}}", {TypeText{"{x}}"}}},
        {"a}{{", {TypeText{"a}{"}}},
        // Line breaks and tabs in the text are their keys.
        {"a\nb\tc", {TypeText{"a"}, key(KeyCode::enter), TypeText{"b"}, key(KeyCode::tab), TypeText{"c"}}},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto script = KeyScript::parse(c.keys, error);
        ASSERT_TRUE(script) << c.keys << ": " << error;
        EXPECT_TRUE(script->actions() == c.actions) << c.keys;
    }
}

struct BadCase {
    std::string keys;
    std::string error;
};

TEST(KeyScriptTest, NamesTheOffendingPiece) {
    // The message quotes the piece from its opening brace, not the script around it. "{ctrl++a}"
    // splits into "ctrl", nothing and "a", hence the empty modifier. Of the two huge waits,
    // 99999999999999999999 does not fit in 64 bits and is refused as no number, while
    // 18446744073709551615, the largest that fits, is read and then refused for exceeding an hour.
    const BadCase cases[] = {
        {"ghbdtn{enter", "unclosed brace in '{enter'"},
        {"ok{enter}{", "unclosed brace in '{'"},
        {"a{Foo}b", "unknown name {Foo}"},
        {"{shift}", "unknown name {shift}"},
        {"{}", "empty braces {} name nothing"},
        {"{ctrl+}", "{ctrl+} has no key after its modifiers"},
        {"{+}", "{+} has no key after its modifiers"},
        {"{+a}", "empty modifier in {+a}"},
        {"{ctrl++a}", "empty modifier in {ctrl++a}"},
        {"{hyper+a}", "unknown modifier 'hyper' in {hyper+a}"},
        // Names no Linux keyboard has are unknown.
        {"{option}", "unknown name {option}"},
        {"{cmd+a}", "unknown modifier 'cmd' in {cmd+a}"},
        {"{ctrl+ab}", "unknown key 'ab' in {ctrl+ab}"},
        {"{wait:}", "bad wait time in {wait:}: whole milliseconds expected"},
        {"{wait:1.5}", "bad wait time in {wait:1.5}: whole milliseconds expected"},
        {"{wait:-3}", "bad wait time in {wait:-3}: whole milliseconds expected"},
        {"{wait:99999999999999999999}", "bad wait time in {wait:99999999999999999999}: whole milliseconds expected"},
        // Longer than an hour.
        {"{wait:3600001}", "bad wait time in {wait:3600001}: at most 3600000 milliseconds (an hour)"},
        {"{wait:18446744073709551615}",
         "bad wait time in {wait:18446744073709551615}: at most 3600000 milliseconds (an hour)"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(KeyScript::parse(c.keys, error)) << c.keys;
        EXPECT_EQ(error, c.error) << c.keys;
    }
}

}  // namespace
}  // namespace tessora
