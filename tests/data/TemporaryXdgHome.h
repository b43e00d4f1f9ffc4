#pragma once

#include "support/AtomicFile.h"
#include "support/XdgPaths.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace tessora::test {

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at fresh folders for one test, so the program's
// own paths lead to real files that nobody else sees, and puts both variables back after.
class TemporaryXdgHome : public ::testing::Test {
protected:
    TemporaryXdgHome() {
        for (auto& [name, saved] : variables_) {
            if (const char* value = std::getenv(name)) saved = value;
        }
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    }
    ~TemporaryXdgHome() override {
        for (const auto& [name, saved] : variables_) {
            if (saved) {
                setenv(name, saved->c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    static void writeFile(const std::filesystem::path& path, const std::string& contents) {
        ASSERT_TRUE(AtomicFile::write(path, contents)) << path;
    }
    static std::optional<std::string> readFile(const std::filesystem::path& path) { return AtomicFile::read(path); }

    TemporaryDirectory root;

private:
    std::pair<const char*, std::optional<std::string>> variables_[2] = {{"XDG_CONFIG_HOME", {}},
                                                                         {"XDG_DATA_HOME", {}}};
};

}  // namespace tessora::test
