#pragma once

#include <filesystem>

namespace tessora {

// Where the program keeps its files, after the XDG base directory rules. Relative values
// of the XDG variables are ignored, as those rules ask. Read afresh on every call.
class XdgPaths {
public:
    static std::filesystem::path home();
    static std::filesystem::path configHome();       // $XDG_CONFIG_HOME or ~/.config
    static std::filesystem::path dataHome();         // $XDG_DATA_HOME or ~/.local/share
    static std::filesystem::path applicationData();  // <dataHome>/Tessora
    static std::filesystem::path cacheHome();        // $XDG_CACHE_HOME or ~/.cache
    static std::filesystem::path preferencesFile();  // <configHome>/com.tessora.app.json
    // $TESSORA_RESOURCES if set; else the files of the self-contained install the program
    // runs from; else the source tree's resources when they exist (a binary run from the
    // build tree); else <prefix>/share/tessora.
    static std::filesystem::path resources();
};

}  // namespace tessora
