/*
 * Takes a copy's version from its install tree, or from the TESSORA_VERSION macro without one.
 */
#include "app/ProgramVersion.h"

namespace tessora::ProgramVersion {

std::string of(const std::optional<SelfContainedInstall>& install) {
    return install ? install->version() : std::string(TESSORA_VERSION);
}

std::string current() { return of(SelfContainedInstall::running()); }

}  // namespace tessora::ProgramVersion
