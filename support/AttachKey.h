#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// The secret by which the input method addon knows the Tessora program: the addon makes a
// new one at each start in a file only this user can read, and toasts (which carry typed
// words) go only to a caller that presents it.
class AttachKey {
public:
    // <private runtime folder>/tessora-addon.key; empty when there is no private folder.
    static std::filesystem::path file();
    // A fresh key, written where the program will read it; none when it could not be.
    static std::optional<std::string> create();
    static std::optional<std::string> read();
    // In time that does not tell how much of the key a guess got right.
    static bool matches(std::string_view expected, std::string_view presented);
};

}  // namespace tessora
