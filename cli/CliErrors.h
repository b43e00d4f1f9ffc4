/*
 * Writes one prefixed error line and returns 1 as exit status.
 */
#pragma once

#include <ostream>
#include <string_view>

namespace tessora {

inline int failWith(std::ostream& err, std::string_view message) {
    err << "tessora-cli: " << message << '\n';
    return 1;
}

}  // namespace tessora
