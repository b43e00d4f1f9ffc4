#pragma once

#include "support/SelfContainedInstall.h"

#include <optional>
#include <string>

namespace tessora::ProgramVersion {

// A copy's version: what its install tree says, which a release stamps when it is packed;
// a binary in a build tree (no install) is the version it was built as.
std::string of(const std::optional<SelfContainedInstall>& install);
// The running copy's.
std::string current();

}  // namespace tessora::ProgramVersion
