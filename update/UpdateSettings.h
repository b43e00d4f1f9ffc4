#pragma once

#include <string>
#include <string_view>

namespace tessora {

class PreferencesStore;

// Where updates come from and whose signature they must carry. Both are preferences, for
// builds whose releases are published and signed by someone else; absent, the official ones.
class UpdateSettings {
public:
    // String preferences, none by default.
    static constexpr std::string_view feedURLPreference = "updateFeedURL";
    static constexpr std::string_view publicKeyPreference = "updatePublicKey";

    static constexpr std::string_view defaultFeedURL = "https://releases.tessora.app/appcast.json";

    explicit UpdateSettings(const PreferencesStore& preferences) : preferences_(preferences) {}

    std::string feedURL() const;
    // Base64 Ed25519 public key.
    std::string publicKey() const;

private:
    const PreferencesStore& preferences_;
};

}  // namespace tessora
