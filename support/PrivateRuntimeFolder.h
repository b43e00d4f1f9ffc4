#pragma once

#include <filesystem>

namespace tessora {

// A folder for sockets and keys that nobody but this user may reach, create first or
// replace: $XDG_RUNTIME_DIR, which the session makes private; where none is set, a folder
// of the user's own under the temporary folder, or, when someone else took its name there
// first, one under the user's cache. Files in it are named "tessora-…".
class PrivateRuntimeFolder {
public:
    // Made when missing; empty when no private folder can be had.
    static std::filesystem::path get();
};

}  // namespace tessora
