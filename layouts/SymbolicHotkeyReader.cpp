/*
 * Looks up one entry in the system's table of symbolic hotkeys and turns it into a key code and
 * modifier bits. The table is loosely shaped JSON, so the helpers test a value's type before
 * reading it. The read goes through table, entry, enabled flag and parameters in that order, and
 * the first check that fails writes its own log line and ends with none.
 */
#include "layouts/SymbolicHotkeyReader.h"

#include "platform/SystemSettings.h"
#include "support/Logger.h"

#include <fmt/ranges.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <vector>

namespace tessora {

namespace {

using nlohmann::json;

std::int64_t numericValue(const std::string& key) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // The whole key must be a number that fits. "12a" or an overflowing number counts as 0 and so
    // sorts ahead of "7".
    return error == std::errc{} && end == key.data() + key.size() ? value : 0;
}

// Invalid UTF-8 in the system's table must not stop the log line.
std::string dumped(const json& entry) { return entry.dump(-1, ' ', false, json::error_handler_t::replace); }

bool isEnabled(const json& entry) {
    if (!entry.is_object()) return false;
    const auto enabled = entry.find("enabled");
    // A missing flag, or one stored as the number 1, counts as disabled. The type check also keeps
    // get<bool>() from throwing.
    return enabled != entry.end() && enabled->is_boolean() && enabled->get<bool>();
}

std::vector<std::string> enabledIdentifiers(const json& table) {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : table.items()) {
        if (isEnabled(entry)) keys.push_back(key);
    }
    // The table yields its keys in text order, "118" before "60"; comparing by number puts 60
    // first. Stable sorting keeps keys of equal value in table order.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const std::string& a, const std::string& b) { return numericValue(a) < numericValue(b); });
    return keys;
}

// Element 1 (key code) and element 2 (modifier flags) of value.parameters, when both are
// integers and the key code fits a key event.
std::optional<SystemHotkey> parameters(const json& entry) {
    const auto value = entry.find("value");
    if (value == entry.end() || !value->is_object()) return std::nullopt;
    const auto parameters = value->find("parameters");
    // Indexing a const array past its end is undefined, so the size must be checked before
    // elements 1 and 2 are taken.
    if (parameters == value->end() || !parameters->is_array() || parameters->size() < 3) return std::nullopt;
    const json& keyCode = (*parameters)[1];
    const json& modifiers = (*parameters)[2];
    if (!keyCode.is_number_integer() || !modifiers.is_number_integer()) return std::nullopt;
    const auto code = keyCode.get<std::int64_t>();
    // The range is tested on the wide value, before narrowing: 65536 would otherwise turn into key
    // code 0.
    if (code < 0 || code > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
    return SystemHotkey{static_cast<std::uint16_t>(code), modifiers.get<std::uint64_t>()};
}

}  // namespace

std::optional<SystemHotkey> SymbolicHotkeyReader::read(std::int64_t identifier) const {
    const std::optional<json> table = settings_.symbolicHotkeys();
    if (!table || !table->is_object()) {
        logger().error("readSystemHotkey({}): could not read com.apple.symbolichotkeys (sandbox may block cross-app prefs)",
                       identifier);
        return std::nullopt;
    }
    // The table is keyed by decimal text, so identifier 60 is looked up as "60".
    const auto entry = table->find(std::to_string(identifier));
    if (entry == table->end() || !entry->is_object()) {
        logger().error("readSystemHotkey({}): ID {} not present — enabled hotkey IDs in prefs: {}", identifier,
                       identifier, enabledIdentifiers(*table));
        return std::nullopt;
    }
    // This comes before the parameters are examined, so a disabled entry with odd parameters is
    // reported as disabled, not as malformed.
    if (!isEnabled(*entry)) {
        logger().info("readSystemHotkey({}): hotkey {} exists but is disabled — entry: {}", identifier, identifier,
                      dumped(*entry));
        return std::nullopt;
    }
    const std::optional<SystemHotkey> hotkey = parameters(*entry);
    if (!hotkey) {
        logger().error("readSystemHotkey({}): unexpected parameters structure: {}", identifier, dumped(*entry));
        return std::nullopt;
    }
    logger().debug("readSystemHotkey({}): found keyCode={} modifiers=0x{:x}", identifier, hotkey->keyCode,
                   hotkey->modifiers);
    return hotkey;
}

}  // namespace tessora
