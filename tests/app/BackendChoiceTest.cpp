#include "app/BackendChoice.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

using Watcher = BackendChoice::Watcher;

struct Case {
    const char* name;
    BackendChoice::Facts facts;
    Watcher expected;
};

// The addon sees only the keys of applications that type through its framework: an fcitx5
// that merely runs (started by hand, or by a bus that was asked for it) must not silence
// the program on X11.
TEST(BackendChoiceTest, TheAddonWatchesOnlyWhereApplicationsTypeThroughItsFramework) {
    const Case cases[] = {
        {"X11, no addon", {}, Watcher::program},
        {"X11, addon with no application", {.addonAnswers = true}, Watcher::program},
        {"X11, addon with applications", {.addonAnswers = true, .addonServes = true}, Watcher::addon},
        {"X11, toolkits set to Fcitx", {.addonAnswers = true, .toolkitsUseFcitx = true}, Watcher::addon},
        {"X11, toolkits set to Fcitx but no addon", {.toolkitsUseFcitx = true}, Watcher::program},
        {"Wayland, addon", {.addonAnswers = true, .wayland = true}, Watcher::addon},
        {"Wayland, no addon", {.wayland = true}, Watcher::nobody},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto choice = BackendChoice::from(c.facts);
        EXPECT_EQ(choice.watcher(), c.expected);
        EXPECT_FALSE(choice.summary().isEmpty());
        EXPECT_FALSE(choice.explanation().isEmpty());
    }
}

TEST(BackendChoiceTest, AnUnusedAddonIsNamedAsTheReasonTheProgramWatchesItself) {
    const auto unused = BackendChoice::from({.addonAnswers = true});
    const auto absent = BackendChoice::from({});
    EXPECT_NE(unused.explanation(), absent.explanation());
}

}  // namespace
}  // namespace tessora
