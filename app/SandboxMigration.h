#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace tessora {

class PreferencesStore;

// Earlier releases ran in a Flatpak sandbox, which kept their preferences and learned words
// in the application's folder under ~/.var/app. Once per user, at the very start of a
// launch and before anything reads a preference, this carries the preferences and the
// learned dictionary over to the ordinary places: values already set win, an existing
// dictionary is never overwritten, nothing in the old folder is changed, and the migration
// is marked done whatever came of it.
class SandboxMigration {
public:
    static constexpr const char* applicationID = "com.tessora.app";

    struct Places {
        std::filesystem::path home;
        // Where the learned dictionary lives now (<data home>/Tessora); none when unknown.
        std::optional<std::filesystem::path> applicationData;
    };

    SandboxMigration(PreferencesStore& preferences, Places places)
        : preferences_(preferences), places_(std::move(places)) {}

    void run();

private:
    std::filesystem::path container() const;
    // How many keys were taken over.
    int importPreferences() const;
    bool copyDictionary() const;
    bool importValue(const std::string& key, const nlohmann::json& value) const;

    PreferencesStore& preferences_;
    Places places_;
};

}  // namespace tessora
