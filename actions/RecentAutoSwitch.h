#pragma once

#include <string>

namespace tessora {

// The last automatic layout switch, so that erasing it and typing the word again as it was
// counts as an objection to it.
struct RecentAutoSwitch {
    std::string original{};        // the word as typed before the switch
    std::string sourceLanguage{};  // primaryLanguage of the layout it was typed in
    double at = 0;                 // monotonic seconds
};

}  // namespace tessora
