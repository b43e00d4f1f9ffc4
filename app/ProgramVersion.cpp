#include "app/ProgramVersion.h"

#include "support/SelfContainedInstall.h"

namespace tessora::ProgramVersion {

std::string current() {
    const auto install = SelfContainedInstall::running();
    return install ? install->version() : std::string(TESSORA_VERSION);
}

}  // namespace tessora::ProgramVersion
