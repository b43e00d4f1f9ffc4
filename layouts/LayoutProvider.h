#pragma once

#include "layouts/KeyboardInputSourceInfo.h"
#include "layouts/KeyboardLayoutSelection.h"

#include <optional>
#include <string>
#include <utility>

namespace tessora {

class SystemInputSourceProvider;
class SystemSettings;

// Chooses the layouts a conversion works with. Reads the selectable layouts afresh on
// every call; only the character maps are cached.
class LayoutProvider {
public:
    LayoutProvider(SystemInputSourceProvider& inputSourceProvider, const SystemSettings& settings)
        : inputSourceProvider_(&inputSourceProvider), settings_(&settings) {}

    SystemInputSourceProvider& inputSourceProvider() const { return *inputSourceProvider_; }

    std::optional<KeyboardInputSourceInfo> currentLayout() const;
    // The layouts of the first two preferred languages, else the first layout and the next
    // one with another id.
    std::optional<std::pair<KeyboardInputSourceInfo, KeyboardInputSourceInfo>> preferredPair() const;
    std::optional<KeyboardLayoutSelection> layoutSelection() const;
    std::optional<KeyboardInputSourceInfo> latinLayout() const;
    std::optional<KeyboardInputSourceInfo> cyrillicLayout() const;
    std::optional<KeyboardInputSourceInfo> nextLayout(const std::optional<std::string>& currentID) const;

private:
    SystemInputSourceProvider* inputSourceProvider_;
    const SystemSettings* settings_;
};

}  // namespace tessora
