/*
 * Looks up the feed address and public key in the preferences at each call, using the built-in
 * value when none is stored.
 */
#include "update/UpdateSettings.h"

#include "support/PreferencesStore.h"
#include "update/ReleaseKeys.h"

namespace tessora {

std::string UpdateSettings::feedURL() const {
    return preferences_.string(feedURLPreference).value_or(std::string(defaultFeedURL));
}

std::string UpdateSettings::publicKey() const {
    return preferences_.string(publicKeyPreference).value_or(std::string(ReleaseKeys::builtInPublicKey));
}

}  // namespace tessora
