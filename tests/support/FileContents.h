#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tessora::test {

// The whole of a file a program under test writes (a log, a report); empty while there is
// none.
inline std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tessora::test
