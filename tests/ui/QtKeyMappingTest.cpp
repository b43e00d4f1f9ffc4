#include "ui/QtKeyMapping.h"

#include "platform/KeyCodes.h"

#include <QKeyEvent>

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <optional>

namespace tessora {
namespace {

// One key event and the code expected for it; nullopt means that the project has no code for that
// key.
struct KeyCase {
    // GoogleTest puts this into the test's name, so it has to be unique in its table and made of
    // letters and digits.
    const char* name;
    int qtKey;
    quint32 scanCode;  // the X keycode; 0 where the event carries none
    std::optional<std::uint16_t> keyCode;
};

class QtKeyMappingKeyTest : public ::testing::TestWithParam<KeyCase> {};

// A scan code, when there is one, decides alone. Key_A with scan code 9 gives Escape, and Key_K
// with the unknown 255 gives nothing, although Key_K without a scan code gives 40. That is how
// 0x041B still gives 40 with scan code 45 but nothing without one. With scan code 0 the key value
// is looked up, where a shifted character counts as the key it is typed on.
TEST_P(QtKeyMappingKeyTest, FindsTheProjectsKeyCode) {
    const KeyCase& key = GetParam();
    // The last three arguments are the native scan code, virtual key and modifiers; only the first
    // of them varies.
    const QKeyEvent event(QEvent::KeyPress, key.qtKey, Qt::NoModifier, key.scanCode, 0, 0);
    EXPECT_EQ(QtKeyMapping::keyCode(event), key.keyCode);
}

// X keycodes: K is 45, Escape 9; those below 8 name no key.
INSTANTIATE_TEST_SUITE_P(Keys, QtKeyMappingKeyTest,
                         ::testing::Values(KeyCase{"Letter", Qt::Key_K, 0, KEY_K},
                                           KeyCase{"AnotherLetter", Qt::Key_Q, 0, KEY_Q},
                                           KeyCase{"ShiftedDigit", Qt::Key_Exclam, 0, KEY_1},
                                           KeyCase{"ShiftedPunctuation", Qt::Key_Question, 0, KEY_SLASH},
                                           KeyCase{"Space", Qt::Key_Space, 0, KeyCode::space},
                                           KeyCase{"ShiftTab", Qt::Key_Backtab, 0, KeyCode::tab},
                                           KeyCase{"FunctionKey", Qt::Key_F1, 0, KEY_F1},
                                           KeyCase{"Arrow", Qt::Key_Left, 0, KeyCode::left},
                                           KeyCase{"NoCounterpart", Qt::Key_VolumeUp, 0, std::nullopt},
                                           KeyCase{"ScanCode", Qt::Key_K, 45, KEY_K},
                                           KeyCase{"ScanCodeUnderRussianLayout", 0x041B, 45, KEY_K},
                                           KeyCase{"RussianLetterWithoutScanCode", 0x041B, 0, std::nullopt},
                                           KeyCase{"ScanCodeOverKeyValue", Qt::Key_A, 9, KeyCode::escape},
                                           KeyCase{"ReservedScanCode", Qt::Key_K, 5, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// A set of Qt modifiers and the exact flags they have to become.
struct ModifierCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    std::uint64_t flags;
};

class QtKeyMappingModifierTest : public ::testing::TestWithParam<ModifierCase> {};

// Compared for equality, so a stray bit fails as well as a missing one.
TEST_P(QtKeyMappingModifierTest, KeepsOnlyTheFourModifiers) {
    EXPECT_EQ(QtKeyMapping::modifierFlags(GetParam().modifiers), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(
    Modifiers, QtKeyMappingModifierTest,
    ::testing::Values(ModifierCase{"None", Qt::NoModifier, 0},
                      ModifierCase{"Shift", Qt::ShiftModifier, EventFlag::shift},
                      ModifierCase{"Control", Qt::ControlModifier, EventFlag::control},
                      ModifierCase{"AltIsAlt", Qt::AltModifier, EventFlag::alt},
                      ModifierCase{"MetaIsSuper", Qt::MetaModifier, EventFlag::super},
                      ModifierCase{"KeypadAndGroupSwitch", Qt::KeypadModifier | Qt::GroupSwitchModifier, 0},
                      ModifierCase{"AllWithKeypad",
                                   Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
                                       Qt::KeypadModifier,
                                   EventFlag::modifiers}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tessora
