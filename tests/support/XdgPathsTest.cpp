/*
 * Checks how the folders for settings, data and resources are worked out from environment
 * variables, with defaults under HOME. The environment belongs to the whole process, so the
 * fixture saves and clears the variables before each test and restores them afterwards.
 */
#include "support/XdgPaths.h"

#include "TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

namespace tessora {
namespace {

namespace fs = std::filesystem;

// Points HOME at a temporary folder and puts every variable back afterwards.
class XdgPathsTest : public ::testing::Test {
protected:
    // A test that changes a further variable has to add it here, or the change leaks into later
    // tests.
    static constexpr const char* variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TESSORA_RESOURCES"};

    XdgPathsTest() {
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            // The value is copied because the pointer from getenv may not survive a later setenv.
            // An empty optional means unset, which is not the same as set to an empty string.
            if (const char* value = std::getenv(variables[i])) saved_[i] = value;
            unsetenv(variables[i]);
        }
        // Comes after the loop, which has just cleared HOME.
        setenv("HOME", home.path().c_str(), 1);
    }
    ~XdgPathsTest() override {
        // This runs before the members are destroyed, so HOME no longer names the temporary folder
        // when that is removed.
        for (std::size_t i = 0; i < std::size(variables); ++i) {
            if (saved_[i]) {
                setenv(variables[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(variables[i]);
            }
        }
    }

    test::TemporaryDirectory home;

private:
    std::optional<std::string> saved_[std::size(variables)];
};

TEST_F(XdgPathsTest, IgnoresRelativeAndEmptyValues) {
    struct Case {
        std::optional<std::string> value;
        std::optional<fs::path> config, data;  // none: the default under HOME
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"relative/dir", std::nullopt, std::nullopt},
        {"./dir", std::nullopt, std::nullopt},
        {"/srv/xdg", "/srv/xdg", "/srv/xdg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.value_or("<unset>"));
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
            if (c.value) {
                setenv(name, c.value->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
        EXPECT_EQ(XdgPaths::configHome(), c.config.value_or(home / ".config"));
        EXPECT_EQ(XdgPaths::dataHome(), c.data.value_or(home / ".local/share"));
    }
}

TEST_F(XdgPathsTest, ProgramFilesFollowTheVariablesOnEveryCall) {
    EXPECT_EQ(XdgPaths::applicationData(), home / ".local/share/Tessora");
    EXPECT_EQ(XdgPaths::preferencesFile(), home / ".config/com.tessora.app.json");

    // The variables change between calls in one process, so a result kept from the first call
    // would fail below.
    setenv("XDG_CONFIG_HOME", "/etc/alt", 1);
    setenv("XDG_DATA_HOME", "/var/alt", 1);
    EXPECT_EQ(XdgPaths::applicationData(), fs::path("/var/alt/Tessora"));
    EXPECT_EQ(XdgPaths::preferencesFile(), fs::path("/etc/alt/com.tessora.app.json"));
}

TEST_F(XdgPathsTest, HomeFallsBackToTheUserDatabase) {
    EXPECT_EQ(XdgPaths::home(), home.path());
    unsetenv("HOME");
    // The real home differs between machines, so the test asks only for an absolute path other
    // than the temporary one.
    EXPECT_TRUE(XdgPaths::home().is_absolute());
    EXPECT_NE(XdgPaths::home(), home.path());
}

TEST_F(XdgPathsTest, ResourcesVariableWins) {
    // The fixture has cleared the variable, so one of the two paths set at build time must be
    // used.
    EXPECT_TRUE(XdgPaths::resources() == TESSORA_SOURCE_RESOURCES || XdgPaths::resources() == TESSORA_INSTALL_RESOURCES);
    setenv("TESSORA_RESOURCES", (home / "res").c_str(), 1);
    EXPECT_EQ(XdgPaths::resources(), home / "res");
}

}  // namespace
}  // namespace tessora
