/*
 * Answers typed reads from two maps of JSON values, the stored ones first and the registered
 * defaults behind them, and hands changes of stored values to a subclass through persist or
 * persistMember. Typed getters pass lookup a predicate for the kind they want; whole-value setters
 * go through store, which drops a write that would change nothing. One mutex guards both maps and
 * the list of reported keys. The hooks run with it held and it is not recursive, so a hook must
 * not call back into the store.
 */
#include "support/PreferencesStore.h"

#include "support/Logger.h"

#include <algorithm>
#include <limits>

namespace tessora {

using nlohmann::json;

namespace {

bool isBoolean(const json& value) { return value.is_boolean(); }

// An unsigned value past the signed range has no honest answer.
bool isSignedInteger(const json& value) {
    if (!value.is_number_integer()) return false;
    // The library parses 5 as unsigned, which passes, while 9223372036854775808 is one past the
    // signed maximum and is refused. Negative numbers are of the signed kind and skip the
    // comparison.
    return !value.is_number_unsigned() ||
           value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

bool isString(const json& value) { return value.is_string(); }

bool isStringArray(const json& value) {
    // An empty array passes, since there is no element to fail the test.
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const json& element) {
               return element.is_string();
           });
}

bool isObject(const json& value) { return value.is_object(); }

}  // namespace

bool PreferencesStore::boolValue(std::string_view key) const {
    const auto value = lookup(key, isBoolean);
    return value && value->get<bool>();
}

std::int64_t PreferencesStore::integer(std::string_view key) const {
    const auto value = lookup(key, isSignedInteger);
    return value ? value->get<std::int64_t>() : 0;
}

std::optional<std::string> PreferencesStore::string(std::string_view key) const {
    auto value = lookup(key, isString);
    if (!value) return std::nullopt;
    // lookup returned a copy, so moving the text out of it leaves the stored value whole.
    return std::move(value->get_ref<std::string&>());
}

std::optional<std::vector<std::string>> PreferencesStore::stringArray(std::string_view key) const {
    const auto value = lookup(key, isStringArray);
    if (!value) return std::nullopt;
    return value->get<std::vector<std::string>>();
}

std::optional<json> PreferencesStore::dictionary(std::string_view key) const { return lookup(key, isObject); }

// Reads the stored map directly instead of through lookup, so a registered default is not
// consulted and a value of another kind is not logged.
std::optional<json> PreferencesStore::dictionaryMember(std::string_view key, std::string_view member) const {
    std::lock_guard lock(mutex_);
    const auto found = stored_.find(key);
    if (found == stored_.end() || !found->second->is_object()) return std::nullopt;
    const auto value = found->second->find(member);
    if (value == found->second->end()) return std::nullopt;
    // Copied before the lock goes, because setDictionaryMember may change this dictionary in place
    // afterwards.
    return *value;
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

void PreferencesStore::setDictionaryMember(std::string_view key, std::string_view member, json value) {
    std::lock_guard lock(mutex_);
    json& dictionary = changeableDictionary(key);
    const auto found = dictionary.find(member);
    // The kinds are compared as well, so 1.0 over 1 counts as a change. A dictionary that
    // changeableDictionary has just made is empty, so this return cannot skip persisting it.
    if (found != dictionary.end() && found->type() == value.type() && *found == value) return;
    dictionary[std::string(member)] = std::move(value);
    persistMember(stored_, key, member);
}

// With the lock held. A value no snapshot shares can be changed where it is: nobody else
// can reach it. One a pending write still holds is copied first, so the writer sees the
// value it was given.
json& PreferencesStore::changeableDictionary(std::string_view key) {
    auto found = stored_.find(key);
    if (found == stored_.end() || !found->second->is_object()) {
        // A value of another kind is replaced by an empty object. A registered default is not used
        // as the starting point, so its members do not carry over.
        found = stored_.insert_or_assign(std::string(key), std::make_shared<const json>(json::object())).first;
    } else if (found->second.use_count() > 1) {
        // With one snapshot out the count is 2, and the copy leaves that snapshot the old value. A
        // count of 1 cannot rise meanwhile, since stored_ is handed out only under the lock; a
        // writer letting go just then costs no more than a needless copy.
        found->second = std::make_shared<const json>(*found->second);
    }
    return *std::const_pointer_cast<json>(found->second);
}

void PreferencesStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    const auto found = stored_.find(key);
    if (found == stored_.end()) return;
    stored_.erase(found);
    // Called after the erase, so the values passed on no longer hold the key. Reads of it now fall
    // back to the default.
    persist(stored_, key);
}

void PreferencesStore::adopt(const std::function<Values(const Values& own)>& combine) {
    std::lock_guard lock(mutex_);
    // The result replaces the whole map, so a key that combine leaves out is gone. Neither hook is
    // called, and combine runs under the lock like them.
    stored_ = combine(stored_);
}

void PreferencesStore::registerDefault(std::string_view key, json value) {
    std::lock_guard lock(mutex_);
    // The kind is not checked here: lookup passes over a default that does not fit the read.
    defaults_.insert_or_assign(std::string(key), std::move(value));
}

std::optional<json> PreferencesStore::lookup(std::string_view key, Kind fits) const {
    std::lock_guard lock(mutex_);
    if (const auto found = stored_.find(key); found != stored_.end()) {
        if (fits(*found->second)) return *found->second;
        // The list is not cleared when the key gets a fitting value, so a later misfit under the
        // same key is not logged again.
        if (std::find(reportedKeys_.begin(), reportedKeys_.end(), key) == reportedKeys_.end()) {
            reportedKeys_.emplace_back(key);
            logger().error("preferences: '{}' holds a value of another kind; its default is used", key);
        }
    }
    if (const auto found = defaults_.find(key); found != defaults_.end() && fits(found->second)) return found->second;
    return std::nullopt;
}

void PreferencesStore::store(std::string_view key, json value) {
    std::lock_guard lock(mutex_);
    const auto found = stored_.find(key);
    // JSON equality calls 1 and 1.0 equal, but replacing one by the other changes its kind.
    if (found != stored_.end() && found->second->type() == value.type() && *found->second == value) return;
    // Puts in a new pointer rather than assigning through the old one, so snapshots keep the value
    // they were taken with.
    stored_.insert_or_assign(std::string(key), std::make_shared<const json>(std::move(value)));
    persist(stored_, key);
}

}  // namespace tessora
