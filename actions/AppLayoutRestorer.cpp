/*
 * Switches to the layout remembered for the application just activated, passing through mayAct,
 * the memory, the current layout and the selectable layouts in turn; the first to give no usable
 * answer ends the attempt with nothing changed.
 */
#include "actions/AppLayoutRestorer.h"

#include "capture/KeystrokeResolver.h"
#include "data/AppLayoutMemory.h"
#include "data/ExclusionSettings.h"
#include "layouts/SystemInputSourceProvider.h"
#include "support/Logger.h"

#include <algorithm>

namespace tessora {

bool AppLayoutRestorer::mayAct(std::string_view applicationID) const {
    const Collaborators& c = collaborators_;
    // An unset pause check counts as not paused, while an unset permission check counts as not
    // granted, so nothing is switched until one is supplied.
    return !applicationID.empty() && !(c.isPaused && c.isPaused()) &&
           !ExclusionSettings::isExcluded(c.preferences, applicationID) &&
           (c.isKeyboardAccessGranted && c.isKeyboardAccessGranted());
}

void AppLayoutRestorer::applicationActivated(std::string_view applicationID) {
    if (!mayAct(applicationID)) return;
    const auto preferred = collaborators_.memory.preferredLayout(applicationID);
    if (!preferred) return;
    const auto current = collaborators_.resolver.currentLayout();
    if (!current || current->id == *preferred) return;
    // The remembered layout may have been removed from the system since.
    const auto layouts = collaborators_.inputSources.selectableLayouts();
    const auto layout = std::ranges::find(layouts, *preferred, &KeyboardInputSourceInfo::id);
    if (layout == layouts.end()) return;
    logger().info("app layout memory: {} is typed in {} — switching", applicationID, layout->id);
    collaborators_.inputSources.activateInputSourceDirect(*layout);
}

}  // namespace tessora
