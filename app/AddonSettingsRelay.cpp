#include "app/AddonSettingsRelay.h"

#include "app/AddonLink.h"
#include "core/TessoraCore.h"
#include "data/AutoSwitchSettings.h"
#include "data/AutoreplaceStore.h"
#include "data/ExclusionSettings.h"
#include "judgement/LearnedDictionary.h"
#include "pipeline/HotkeySettings.h"
#include "support/FilePreferencesStore.h"
#include "support/MainQueue.h"

namespace tessora {

namespace {

constexpr double quietSeconds = 0.3;

}  // namespace

AddonSettingsRelay::AddonSettingsRelay(Collaborators collaborators) : c_(collaborators) {
    const auto onChange = [this](const auto&) { changed(); };
    observations_.push_back(Observation::of(c_.core.autoSwitchSettings(), onChange));
    observations_.push_back(Observation::of(c_.core.exclusions(), onChange));
    observations_.push_back(Observation::of(c_.core.autoreplace(), onChange));
    observations_.push_back(Observation::of(c_.core.learned(), onChange));
    const auto token = c_.core.hotkeySettings().addTriggerObserver(onChange);
    observations_.emplace_back([this, token] { c_.core.hotkeySettings().removeTriggerObserver(token); });
}

void AddonSettingsRelay::changed() {
    pending_ = c_.queue.runAfter(quietSeconds, [this] { tellTheAddon(); });
}

// The addon reads the files when told, so they must hold the change first.
void AddonSettingsRelay::tellTheAddon() {
    c_.preferences.waitForPendingWrites();
    c_.core.learned().waitForPendingWrites();
    c_.addon.reloadSettings();
}

}  // namespace tessora
