#include "actions/TypedTextDeletion.h"

#include "platform/Accessibility.h"
#include "platform/KeyCodes.h"
#include "platform/Workspace.h"
#include "support/Logger.h"

#include <algorithm>

namespace tessora {

namespace {

void appendPresses(std::vector<SyntheticStep>& steps, std::size_t count, std::uint16_t keyCode, std::uint64_t flags) {
    steps.insert(steps.end(), count, SyntheticStep::press(keyCode, flags));
}

bool selectsAndDeletes(std::string_view applicationID) {
    const auto& list = TypedTextDeletion::selectAndDeleteApplications;
    return std::find(list.begin(), list.end(), applicationID) != list.end();
}

}  // namespace

std::vector<SyntheticStep> TypedTextDeletion::deleteTypedText(std::size_t count) const {
    if (count < 1) return {};
    const std::size_t selection = selectedTextLength();
    std::vector<SyntheticStep> steps;
    if (selection >= 1) steps.push_back(SyntheticStep::press(KeyCode::forwardDelete, 0));
    logger().notice("deleteTypedText: deleting {} characters, selection {}", count, selection);

    if (isSpotlightActive()) {
        logger().debug("deleteTypedText: using Control+Backspace for Spotlight");
        appendPresses(steps, count, KeyCode::deleteKey, EventFlag::control);
        return steps;
    }
    const auto front = workspace_.frontApplication();
    if (!front || front->id.empty()) {
        logger().debug("deleteTypedText: cannot determine frontmost app, using default backspace");
        appendPresses(steps, count, KeyCode::deleteKey, 0);
        return steps;
    }
    if (selectsAndDeletes(front->id)) {
        logger().debug("deleteTypedText: using select-and-delete for {}", privately(front->id));
        appendPresses(steps, count, KeyCode::left, EventFlag::shift);
        appendPresses(steps, 1, KeyCode::deleteKey, 0);
        return steps;
    }
    logger().debug("deleteTypedText: using regular backspace for {}", privately(front->id));
    appendPresses(steps, count, KeyCode::deleteKey, 0);
    return steps;
}

bool TypedTextDeletion::isSpotlightActive() const {
    const auto owners = accessibility_.onScreenWindowOwners();
    if (!owners || std::find(owners->begin(), owners->end(), spotlightOwner) == owners->end()) return false;
    logger().debug("isSpotlightActive: Spotlight window detected");
    return true;
}

std::size_t TypedTextDeletion::selectedTextLength() const {
    return accessibility_.focusedSelectionLength().value_or(0);
}

}  // namespace tessora
