#pragma once

#include <string_view>

namespace tessora {

// Release versions as dotted numbers. Each component counts by its leading digits only
// ("3b2" is 3, "b" is 0); missing components are 0, so 1.2 and 1.2.0 are the same release.
class ReleaseVersion {
public:
    static bool isNewer(std::string_view candidate, std::string_view current);
    // A development build's version ends with "d"; it never updates itself.
    static bool isDevelopment(std::string_view version) { return version.ends_with('d'); }
};

}  // namespace tessora
