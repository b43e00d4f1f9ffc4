#include "tests/x11/X11Fixture.h"
#include "platform/x11/X11SystemSettings.h"

#include "platform/KeyCodes.h"
#include "platform/x11/XkbRulesNames.h"


namespace tessora::test {
namespace {

using namespace std::string_literals;

TEST(XkbRulesNamesTest, ReadsLayoutsWithVariantsAndOptions) {
    struct Case {
        std::string property;
        std::vector<std::string> layouts;
        std::vector<std::string> options;
    };
    // The s suffix keeps the embedded NULs, which a plain literal would end at. An empty variant
    // leaves the layout name bare, and the last case stops after the layouts.
    const Case cases[] = {
        {"evdev\0pc105\0us,ru\0\0grp:alt_shift_toggle\0"s, {"us", "ru"}, {"grp:alt_shift_toggle"}},
        {"evdev\0pc105\0us,ru\0,phonetic\0grp:caps_toggle,compose:ralt\0"s,
         {"us", "ru(phonetic)"},
         {"grp:caps_toggle", "compose:ralt"}},
        {"evdev\0pc105\0de"s, {"de"}, {}},
    };
    for (const auto& c : cases) {
        const auto names = XkbRulesNames::parse(c.property);
        ASSERT_TRUE(names) << c.property;
        EXPECT_EQ(names->layouts, c.layouts);
        EXPECT_EQ(names->options, c.options);
    }
    EXPECT_FALSE(XkbRulesNames::parse("evdev\0pc105\0\0\0\0"s));
    EXPECT_FALSE(XkbRulesNames::parse(""));
}

class X11SystemSettingsOnServer : public X11Fixture {};

TEST_F(X11SystemSettingsOnServer, TheServersLayoutSwitchIsRead) {
    X11SystemSettings settings(*display);
    EXPECT_TRUE(settings.switchesLayout(KeyCode::leftShift, EventFlag::alt));
    ASSERT_TRUE(server->setKeymap("us,ru"));
    EXPECT_FALSE(settings.switchesLayout(KeyCode::leftShift, EventFlag::alt));
}

}  // namespace
}  // namespace tessora::test
