#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// Typed key-value preferences of five kinds: Boolean, integer, string, array of strings,
// dictionary (a JSON object standing for a property-list dictionary). Values are held as
// JSON. Registered defaults answer reads of keys without a stored value, and of keys whose
// stored value is of another kind (a hand-edited "yes" for true), which is logged once a
// key; they are never persisted. Without a default of the kind, a read gives the kind's
// empty answer (false, 0, none). Safe to use from any thread.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    bool boolValue(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    std::optional<std::string> string(std::string_view key) const;
    std::optional<std::vector<std::string>> stringArray(std::string_view key) const;
    std::optional<nlohmann::json> dictionary(std::string_view key) const;
    // One member of the stored dictionary, without a copy of the rest; none when absent.
    std::optional<nlohmann::json> dictionaryMember(std::string_view key, std::string_view member) const;
    bool hasStoredValue(std::string_view key) const;

    void setBool(std::string_view key, bool value);
    void setInteger(std::string_view key, std::int64_t value);
    void setString(std::string_view key, std::string value);
    void setStringArray(std::string_view key, std::vector<std::string> value);
    // Ignored unless value is a JSON object.
    void setDictionary(std::string_view key, nlohmann::json value);
    // One member of a dictionary (made when the key holds none), for a large dictionary
    // changed often: its cost does not grow with the dictionary's other members.
    void setDictionaryMember(std::string_view key, std::string_view member, nlohmann::json value);
    void remove(std::string_view key);

    void registerDefault(std::string_view key, nlohmann::json value);

protected:
    // Stored values are never changed in place, only replaced, so a copy of the map is a
    // snapshot that costs a pointer a key, and can be written out on another thread.
    using Value = std::shared_ptr<const nlohmann::json>;
    using Values = std::map<std::string, Value, std::less<>>;
    // Called with the lock held after every change of the key; the file store hands the
    // snapshot to its writer here. It must not take long: changes come from the event path.
    virtual void persist(const Values& values, std::string_view changedKey) = 0;
    // Called instead after setDictionaryMember changed one member of the key, for a store
    // another process shares member by member; by default a change of the whole key.
    virtual void persistMember(const Values& values, std::string_view changedKey, std::string_view /*member*/) {
        persist(values, changedKey);
    }
    // For a subclass's constructor, before the store is shared.
    void load(Values values) { stored_ = std::move(values); }
    // Replaces the values by what combine makes of them (the values another writer left,
    // with this store's own changes over them), with no change in between.
    void adopt(const std::function<Values(const Values& own)>& combine);

private:
    using Kind = bool (*)(const nlohmann::json& value);
    std::optional<nlohmann::json> lookup(std::string_view key, Kind fits) const;
    void store(std::string_view key, nlohmann::json value);
    nlohmann::json& changeableDictionary(std::string_view key);

    mutable std::mutex mutex_;
    Values stored_;
    std::map<std::string, nlohmann::json, std::less<>> defaults_;
    mutable std::vector<std::string> reportedKeys_;  // stored values of the wrong kind, logged
};

}  // namespace tessora
