#include "cli/KeyScriptPlayer.h"

#include "platform/sim/SimDesktop.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

// A bare desktop with no program on it: the field shows what the keys alone do.
class KeyScriptPlayerTest : public ::testing::Test {
protected:
    bool play(std::string_view keys) {
        std::string parseError;
        const auto script = KeyScript::parse(keys, parseError);
        EXPECT_TRUE(script) << parseError;
        return script && KeyScriptPlayer(desktop).play(*script, error);
    }

    SimDesktop desktop;
    std::string error;
};

TEST_F(KeyScriptPlayerTest, TypesNothingWhenACharacterHasNoKey) {
    for (const char* keys : {"abc€", "abc{ctrl+€}"}) {
        EXPECT_FALSE(play(keys));
        EXPECT_EQ(error, "no layout types '€'");
        EXPECT_TRUE(desktop.deliveredEvents().empty()) << keys;
    }
}

TEST_F(KeyScriptPlayerTest, ShortcutsGoByKeyPositionAndLetTheModifiersGo) {
    desktop.inputSources().makeCurrent(*desktop.inputSources().find("xkb:ru"));
    ASSERT_TRUE(play("привет{select-all}{ctrl+c}{right}{ctrl+v}{shift+left}{shift+left}{ctrl+x}"));
    EXPECT_EQ(desktop.clipboard().string(), "ет");
    EXPECT_EQ(desktop.field().text(), "приветприв");
    EXPECT_EQ(desktop.heldFlags(), 0u);
}

// Keys typed right after a finished word must reach the program while its edit is still
// under way, as they would from a person; only a wait lets time run on.
TEST_F(KeyScriptPlayerTest, LaterWorkRunsOnlyWhenWaitedForOrOnceTheScriptEnds) {
    const std::pair<const char*, const char*> cases[] = {{"a{enter}b", "a\nb"}, {"a{wait:600}b", "a"}};
    for (const auto& [keys, seen] : cases) {
        desktop.field().setText("");
        std::optional<std::string> fieldThen;
        desktop.time().postAfter(0.5, [&] { fieldThen = desktop.field().text(); });
        ASSERT_TRUE(play(keys));
        EXPECT_EQ(fieldThen, seen) << keys;
    }
}

}  // namespace
}  // namespace tessora
