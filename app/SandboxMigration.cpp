#include "app/SandboxMigration.h"

#include "data/PreferenceKeys.h"
#include "judgement/LearnedDictionary.h"
#include "support/BoundedFile.h"
#include "support/FilePreferencesStore.h"
#include "support/Logger.h"
#include "support/PreferencesStore.h"

#include <fmt/format.h>

#include <algorithm>

namespace tessora {

namespace {

// An empty array passes too, since all_of holds for no items.
bool isStringArray(const nlohmann::json& value) {
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& item) { return item.is_string(); });
}

}  // namespace

std::filesystem::path SandboxMigration::container() const {
    return places_.home / ".var" / "app" / applicationID;
}

void SandboxMigration::run() {
    if (preferences_.boolValue(PreferenceKey::sandboxMigrationDone)) return;
    std::error_code error;
    if (std::filesystem::exists(container(), error)) {
        const int imported = importPreferences();
        const bool copied = copyDictionary();
        if (imported > 0 || copied) {
            logger().notice("sandbox migration: imported {} preference keys, dictionary copied: {}", imported, copied);
        } else {
            logger().notice(
                "sandbox migration: the Flatpak folder is there but nothing in it could be read — access was "
                "likely denied; its settings and learned words need copying by hand");
        }
    }
    preferences_.setBool(PreferenceKey::sandboxMigrationDone, true);
}

// Gives 0 for a file that cannot be read within the store's size limit or does not hold a JSON
// object. The parser is told not to throw: broken JSON becomes a discarded value, which
// is_object() turns away.
int SandboxMigration::importPreferences() const {
    const BoundedRead read = BoundedFile::read(container() / "config" / fmt::format("{}.json", applicationID),
                                               FilePreferencesStore::limits.maximumBytes);
    if (read.outcome != BoundedRead::Outcome::read) return 0;
    const nlohmann::json document = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!document.is_object()) return 0;
    int imported = 0;
    for (const auto& [key, value] : document.items()) {
        // The old file's own flag is no preference to carry over, and run() sets the current one
        // itself.
        if (key == PreferenceKey::sandboxMigrationDone || preferences_.hasStoredValue(key)) continue;
        if (importValue(key, value)) ++imported;
    }
    return imported;
}

// The old file was written by the same preferences store, so its values are of the
// store's five kinds; anything else is not taken.
bool SandboxMigration::importValue(const std::string& key, const nlohmann::json& value) const {
    // Fractions, null and mixed arrays fall through to false. From {"a": true, "b": 1.5, "c":
    // ["x", 2]} only a is taken, so the count is 1.
    if (value.is_boolean()) {
        preferences_.setBool(key, value.get<bool>());
    } else if (value.is_number_integer()) {
        preferences_.setInteger(key, value.get<std::int64_t>());
    } else if (value.is_string()) {
        preferences_.setString(key, value.get<std::string>());
    } else if (isStringArray(value)) {
        preferences_.setStringArray(key, value.get<std::vector<std::string>>());
    } else if (value.is_object()) {
        preferences_.setDictionary(key, value);
    } else {
        return false;
    }
    return true;
}

// Never over a dictionary that is there already; a failed copy only counts as not copied.
bool SandboxMigration::copyDictionary() const {
    if (!places_.applicationData) return false;
    const auto from = container() / "data" / "Tessora" / LearnedDictionary::fileName;
    const auto to = *places_.applicationData / LearnedDictionary::fileName;
    std::error_code error;
    if (!std::filesystem::exists(from, error) || std::filesystem::exists(to, error)) return false;
    // A failure here needs no check of its own: without the folder copy_file fails and sets the
    // error anew.
    std::filesystem::create_directories(*places_.applicationData, error);
    // Without options copy_file refuses an existing target, so a dictionary that appeared since
    // the check above is kept as well.
    return std::filesystem::copy_file(from, to, error) && !error;
}

}  // namespace tessora
