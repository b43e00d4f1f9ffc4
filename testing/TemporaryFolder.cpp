/*
 * Creates the folder with mkdtemp and deletes it recursively on destruction, ignoring errors.
 */
#include "testing/TemporaryFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace tessora {

std::unique_ptr<TemporaryFolder> TemporaryFolder::create() {
    std::error_code error;
    const auto base = std::filesystem::temp_directory_path(error);
    if (error) return nullptr;
    // mkdtemp overwrites the six X characters in place, so pattern then holds the real path.
    std::string pattern = (base / "tessora-cli-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return nullptr;
    return std::unique_ptr<TemporaryFolder>(new TemporaryFolder(pattern));
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace tessora
