/*
 * Checks the ordered list of language tags derived from the locale variables, using a lookup
 * function in place of the process environment.
 */
#include "platform/xdg/LocaleLanguages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tessora {
namespace {

TEST(LocaleLanguagesTest, FollowTheLocaleEnvironmentAsGettextReadsIt) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::vector<std::string> expected;
    };
    // LC_MESSAGES beats LANG, LANGUAGE beats both, and C in LC_ALL silences even LANGUAGE. The
    // codeset is cut off: ru_RU.UTF-8 becomes ru-RU.
    const Case cases[] = {
        {{{"LANG", "ru_RU.UTF-8"}}, {"ru-RU"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, {"de-DE"}},
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "uk:ru_RU:en"}}, {"uk", "ru-RU", "en"}},
        {{{"LC_ALL", "C"}, {"LANGUAGE", "ru"}, {"LANG", "de_DE"}}, {}},
        {{}, {}},
    };
    for (const auto& c : cases) {
        const auto environment = [&](const char* name) -> const char* {
            const auto value = c.environment.find(name);
            // Null means unset, as with getenv.
            return value == c.environment.end() ? nullptr : value->second.c_str();
        };
        EXPECT_EQ(LocaleLanguages::of(environment), c.expected);
    }
}

}  // namespace
}  // namespace tessora
