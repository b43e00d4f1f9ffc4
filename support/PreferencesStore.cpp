#include "support/PreferencesStore.h"

#include <algorithm>
#include <limits>

namespace tessora {

using nlohmann::json;

bool PreferencesStore::boolValue(std::string_view key) const {
    const auto value = lookup(key);
    return value && value->is_boolean() && value->get<bool>();
}

std::int64_t PreferencesStore::integer(std::string_view key) const {
    const auto value = lookup(key);
    if (!value || !value->is_number_integer()) return 0;
    // An unsigned value past the signed range has no honest answer.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return 0;
    return value->get<std::int64_t>();
}

std::optional<std::string> PreferencesStore::string(std::string_view key) const {
    auto value = lookup(key);
    if (!value || !value->is_string()) return std::nullopt;
    return std::move(value->get_ref<std::string&>());
}

std::optional<std::vector<std::string>> PreferencesStore::stringArray(std::string_view key) const {
    const auto value = lookup(key);
    if (!value || !value->is_array()) return std::nullopt;
    if (!std::all_of(value->begin(), value->end(), [](const json& element) { return element.is_string(); }))
        return std::nullopt;
    return value->get<std::vector<std::string>>();
}

std::optional<json> PreferencesStore::dictionary(std::string_view key) const {
    auto value = lookup(key);
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

bool PreferencesStore::hasStoredValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return stored_.contains(key);
}

void PreferencesStore::setBool(std::string_view key, bool value) { store(key, value); }

void PreferencesStore::setInteger(std::string_view key, std::int64_t value) { store(key, value); }

void PreferencesStore::setString(std::string_view key, std::string value) { store(key, std::move(value)); }

void PreferencesStore::setStringArray(std::string_view key, std::vector<std::string> value) {
    store(key, std::move(value));
}

void PreferencesStore::setDictionary(std::string_view key, json value) {
    if (value.is_object()) store(key, std::move(value));
}

void PreferencesStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = stored_.find(key);
    if (found == stored_.end()) return;
    stored_.erase(found);
    persist(stored_);
}

void PreferencesStore::registerDefault(std::string_view key, json value) {
    std::lock_guard lock(mutex_);
    defaults_.insert_or_assign(std::string(key), std::move(value));
}

std::optional<json> PreferencesStore::lookup(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (const auto found = stored_.find(key); found != stored_.end()) return found->second;
    if (const auto found = defaults_.find(key); found != defaults_.end()) return found->second;
    return std::nullopt;
}

void PreferencesStore::store(std::string_view key, json value) {
    std::lock_guard lock(mutex_);
    const auto found = stored_.find(key);
    // JSON equality calls 1 and 1.0 equal, but replacing one by the other changes its kind.
    if (found != stored_.end() && found->second.type() == value.type() && found->second == value) return;
    stored_.insert_or_assign(std::string(key), std::move(value));
    persist(stored_);
}

}  // namespace tessora
