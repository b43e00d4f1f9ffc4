/*
 * A function-local static builds the one store, once even under concurrent first calls.
 */
#include "data/UserPreferences.h"

#include "support/FilePreferencesStore.h"
#include "support/XdgPaths.h"

namespace tessora {

PreferencesStore& UserPreferences::shared() {
    static FilePreferencesStore store(XdgPaths::preferencesFile());
    return store;
}

}  // namespace tessora
