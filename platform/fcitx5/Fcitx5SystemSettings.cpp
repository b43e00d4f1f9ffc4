/*
 * Tells whether a key press is one of the framework's shortcuts for switching input methods, by
 * building the framework's key and checking it against each list. The configuration is asked at
 * every call, so no copy can go stale.
 */
#include "platform/fcitx5/Fcitx5SystemSettings.h"

#include "platform/fcitx5/Fcitx5KeyMapping.h"

#include <fcitx/globalconfig.h>
#include <fcitx/instance.h>

namespace tessora {

bool Fcitx5SystemSettings::switchesLayout(std::uint16_t keyCode, std::uint64_t modifiers) const {
    // No text is given, so only keys with a named symbol can match.
    const auto key = Fcitx5KeyMapping::keyOf(keyCode, modifiers, {});
    if (!key) return false;
    const fcitx::GlobalConfig& config = instance_.globalConfig();
    for (const fcitx::KeyList* keys : {&config.triggerKeys(), &config.altTriggerKeys(), &config.activateKeys(),
                                       &config.deactivateKeys(), &config.enumerateForwardKeys(),
                                       &config.enumerateBackwardKeys(), &config.enumerateGroupForwardKeys(),
                                       &config.enumerateGroupBackwardKeys()}) {
        if (key->checkKeyList(*keys)) return true;
    }
    return false;
}

}  // namespace tessora
