#pragma once

#include "support/PreferencesStore.h"

namespace tessora {

// Preferences that live only as long as the process: tests and the simulator.
class MemoryPreferencesStore : public PreferencesStore {
protected:
    void persist(const Values&, std::string_view) override {}
};

}  // namespace tessora
