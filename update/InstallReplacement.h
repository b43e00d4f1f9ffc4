#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tessora {

// Puts a new install tree in the place of the running one so that a crash at any moment
// leaves a whole copy there: the new tree is copied next to the install first (staging),
// then the two folders change places in one rename, and only then is the old copy, now
// under the staging name, removed.
class InstallReplacement {
public:
    // ".tessora-<version>.new" beside the install.
    static std::filesystem::path stagingPath(const std::filesystem::path& install, std::string_view version);

    // False, with a description, when the new tree could not be staged or swapped in; the
    // install is then as it was and no staging copy is left.
    static bool replace(const std::filesystem::path& install, const std::filesystem::path& newTree,
                        std::string_view version, std::string& error);

private:
    static bool stage(const std::filesystem::path& newTree, const std::filesystem::path& staging, std::string& error);
    static bool exchange(const std::filesystem::path& staging, const std::filesystem::path& install,
                         std::string& error);
};

}  // namespace tessora
