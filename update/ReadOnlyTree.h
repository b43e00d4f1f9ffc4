#pragma once

#include <filesystem>
#include <string>

namespace tessora {

// A folder and everything below it with every write bit off. Its owner can still read and search
// it all: the tree is there to be copied from, and once given write permission back, removed.
// Symbolic links are left alone; their targets are in the tree anyway.
class ReadOnlyTree {
public:
    // False, with error set, when some permission could not be changed.
    static bool lock(const std::filesystem::path& root, std::string& error);
    // Folders writable by their owner again, as far as that works, so their contents can be removed.
    static void unlock(const std::filesystem::path& root) noexcept;
};

}  // namespace tessora
