#include "platform/sim/SimSystemSettings.h"

#include <gtest/gtest.h>

namespace tessora {
namespace {

TEST(SimSystemSettingsTest, StoresHotkeysInTheSystemsShape) {
    SimSystemSettings settings;
    settings.setSymbolicHotkey(60, true, 49, 0x40000);
    settings.setSymbolicHotkey(61, false, 49, 0xc0000);
    settings.setSymbolicHotkey(60, false, 50, 0x100000);

    const auto expected = nlohmann::json::parse(R"({
        "60": {"enabled": false, "value": {"parameters": [65535, 50, 1048576], "type": "standard"}},
        "61": {"enabled": false, "value": {"parameters": [65535, 49, 786432], "type": "standard"}}
    })");
    EXPECT_EQ(settings.symbolicHotkeys(), expected);
}

}  // namespace
}  // namespace tessora
