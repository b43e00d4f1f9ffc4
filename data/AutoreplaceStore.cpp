#include "data/AutoreplaceStore.h"

#include "support/AtomicFile.h"
#include "support/Logger.h"
#include "support/Unicode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

namespace tessora {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Lower-cased, then in one canonical spelling, so equivalent texts find the same rule.
std::string foldedKey(std::string_view text) { return Unicode::normalized(Unicode::toLower(text)); }

const json* member(const json& object, const char* key, json::value_t type) {
    const auto found = object.find(key);
    return found != object.end() && found->type() == type ? &*found : nullptr;
}

std::optional<AutoreplaceRule> decodeRule(const json& object) {
    if (!object.is_object()) return std::nullopt;
    const json* id = member(object, "id", json::value_t::string);
    const json* trigger = member(object, "trigger", json::value_t::string);
    const json* replacement = member(object, "replacement", json::value_t::string);
    const json* caseSensitive = member(object, "caseSensitive", json::value_t::boolean);
    const json* enabled = member(object, "enabled", json::value_t::boolean);
    if (!id || !trigger || !replacement || !caseSensitive || !enabled) return std::nullopt;
    const auto uuid = Uuid::parse(id->get_ref<const std::string&>());
    if (!uuid) return std::nullopt;
    return AutoreplaceRule{*uuid, trigger->get<std::string>(), replacement->get<std::string>(),
                           caseSensitive->get<bool>(), enabled->get<bool>()};
}

// One bad rule makes the whole file unreadable: a half-understood file is not trusted.
std::optional<AutoreplaceStore::Rules> decode(std::string_view text) {
    const json document = json::parse(text, nullptr, false);
    if (!document.is_array()) return std::nullopt;
    AutoreplaceStore::Rules rules;
    rules.reserve(document.size());
    for (const json& element : document) {
        auto rule = decodeRule(element);
        if (!rule) return std::nullopt;
        rules.push_back(std::move(*rule));
    }
    return rules;
}

std::string encode(const AutoreplaceStore::Rules& rules) {
    nlohmann::ordered_json document = nlohmann::ordered_json::array();
    for (const AutoreplaceRule& rule : rules) {
        document.push_back({{"id", rule.id.string()},
                            {"trigger", rule.trigger},
                            {"replacement", rule.replacement},
                            {"caseSensitive", rule.caseSensitive},
                            {"enabled", rule.enabled}});
    }
    // Text that is not valid UTF-8 must not stop every later write of the file.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

AutoreplaceStore::AutoreplaceStore(fs::path file) : file_(std::move(file)) {
    load();
    rebuildLookup();
}

std::optional<AutoreplaceRule> AutoreplaceStore::rule(std::string_view word) const {
    const std::string key = foldedKey(word);
    std::optional<AutoreplaceRule> found;
    {
        std::lock_guard guard(lock_);
        const auto entry = lookup_.find(key);
        if (entry == lookup_.end() || !entry->second.enabled) return std::nullopt;
        found = entry->second;
    }
    if (found->caseSensitive && !Unicode::canonicallyEqual(found->trigger, word)) return std::nullopt;
    return found;
}

void AutoreplaceStore::add(std::string_view trigger, std::string replacement, bool caseSensitive) {
    const std::string_view trimmed = Unicode::trimmed(trigger);
    if (trimmed.empty() || replacement.empty()) return;
    const auto id = Uuid::random();
    if (!id) {
        logger().error("autoreplace: the system's random source gave no id for a new rule");
        return;
    }
    Rules changed = rules();
    changed.push_back(AutoreplaceRule{*id, std::string(trimmed), std::move(replacement), caseSensitive, true});
    change(std::move(changed));
}

void AutoreplaceStore::update(const AutoreplaceRule& rule) {
    const auto found = std::ranges::find(rules(), rule.id, &AutoreplaceRule::id);
    if (found == rules().end()) return;
    Rules changed = rules();
    changed[static_cast<std::size_t>(found - rules().begin())] = rule;
    change(std::move(changed));
}

void AutoreplaceStore::remove(const Uuid& id) {
    Rules changed = rules();
    std::erase_if(changed, [&id](const AutoreplaceRule& rule) { return rule.id == id; });
    change(std::move(changed));
}

// The folder is made again each time, in case the user removed it while the program ran.
std::optional<fs::path> AutoreplaceStore::resolvedFile() const {
    if (file_.empty()) return std::nullopt;
    std::error_code ignored;
    fs::create_directories(file_.parent_path(), ignored);
    return file_;
}

void AutoreplaceStore::load() {
    const auto file = resolvedFile();
    if (!file) return;
    const auto contents = AtomicFile::read(*file);
    if (!contents) return;
    rules_.set(decode(*contents).value_or(Rules{}));
    logger().debug("autoreplace: loaded {} rules", rules().size());
}

// A failed write keeps the rules in memory; the next change writes them all again.
void AutoreplaceStore::save() const {
    if (const auto file = resolvedFile()) AtomicFile::write(*file, encode(rules()));
}

// Built aside, so a reader on another thread sees the old map or the new one, never half.
void AutoreplaceStore::rebuildLookup() {
    Lookup lookup;
    for (const AutoreplaceRule& rule : rules()) lookup.insert_or_assign(foldedKey(rule.trigger), rule);
    std::lock_guard guard(lock_);
    lookup_.swap(lookup);
}

void AutoreplaceStore::change(Rules changed) {
    rules_.set(std::move(changed));
    save();
    rebuildLookup();
}

}  // namespace tessora
