#pragma once

#include <archive_entry.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tessora::test {

enum class Compression { gzip, zstd };

// One entry of a tar archive a test writes.
struct Entry {
    std::string name;
    unsigned type = AE_IFREG;
    int mode = 0644;
    std::string data{};
    std::string target{};    // of a symbolic link
    std::string original{};  // of a hard link
};

Entry folder(std::string name);
Entry symbolicLink(std::string name, std::string target);
Entry hardLink(std::string name, std::string original);

// Entries claim another owner, which the extraction must not give the files.
constexpr int foreignOwner = 4321;

// Writes the entries as a compressed tar archive; fails the test when it cannot.
void writeArchive(const std::filesystem::path& file, Compression compression, const std::vector<Entry>& entries);

}  // namespace tessora::test
