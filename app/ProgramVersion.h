#pragma once

#include <string>

namespace tessora::ProgramVersion {

// The running copy's version: what its install tree says, which a release stamps when it
// is packed; a binary in a build tree is the version it was built as.
std::string current();

}  // namespace tessora::ProgramVersion
