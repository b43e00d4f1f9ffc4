#include "addon/TessoraAddon.h"
#include "support/Logger.h"

#include <fcitx/addonfactory.h>
#include <fcitx/addonmanager.h>

#include <exception>

namespace tessora {

// The framework loads the program through this. A failure to start leaves the user's input
// method running without it.
class TessoraAddonFactory : public fcitx::AddonFactory {
    fcitx::AddonInstance* create(fcitx::AddonManager* manager) override {
        try {
            return new TessoraAddon(*manager->instance());
        } catch (const std::exception& error) {
            logger().error("fcitx5: Tessora could not start: {}", error.what());
            return nullptr;
        }
    }
};

}  // namespace tessora

FCITX_ADDON_FACTORY(tessora::TessoraAddonFactory);
