#include "data/AutoreplaceStore.h"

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

// Null when the member is missing or of another type, so "enabled": 1 does not pass for a boolean.
// The pointer is into object and lives no longer than it.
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

// A rule that does not decode (from a newer release, or damaged by hand) is kept as it
// was, inactive, so that writing the file again does not lose it.
struct DecodedRules {
    AutoreplaceStore::Rules rules;
    std::vector<json> kept;
};

DecodedRules decode(const json& document) {
    DecodedRules decoded;
    decoded.rules.reserve(document.size());
    for (const json& element : document) {
        if (auto rule = decodeRule(element)) {
            decoded.rules.push_back(std::move(*rule));
        } else {
            decoded.kept.push_back(element);
        }
    }
    return decoded;
}

// The kept elements are written ahead of the rules, so they may change place in the file, while
// the rules keep their order among themselves.
std::string encode(const AutoreplaceStore::Rules& rules, const std::vector<json>& kept) {
    nlohmann::ordered_json document = nlohmann::ordered_json::array();
    for (const json& element : kept) document.push_back(nlohmann::ordered_json(element));
    for (const AutoreplaceRule& rule : rules) {
        // Each pair starts with a string, which makes the library build an object here and not an
        // array of arrays.
        document.push_back({{"id", rule.id.string()},
                            {"trigger", rule.trigger},
                            {"replacement", rule.replacement},
                            {"caseSensitive", rule.caseSensitive},
                            {"enabled", rule.enabled}});
    }
    // Text that is not valid UTF-8 must not stop every later write of the file.
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Without a StoreFile, loading and saving both do nothing.
std::optional<StoreFile> storeFileAt(fs::path path) {
    if (path.empty()) return std::nullopt;
    return StoreFile(std::move(path), "autoreplace rules", AutoreplaceStore::fileLimits);
}

}  // namespace

// Loading sets the list without going through change, so the map has to be built here.
AutoreplaceStore::AutoreplaceStore(fs::path file) : file_(storeFileAt(std::move(file))) {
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
    if (AutoreplaceRule::firstControlCharacter(found->replacement)) return std::nullopt;
    return found;
}

bool AutoreplaceStore::add(std::string_view trigger, std::string replacement, bool caseSensitive) {
    const std::string_view trimmed = Unicode::trimmed(trigger);
    if (trimmed.empty() || replacement.empty() || AutoreplaceRule::firstControlCharacter(replacement)) return false;
    const auto id = Uuid::random();
    if (!id) {
        logger().error("autoreplace: the system's random source gave no id for a new rule");
        return false;
    }
    Rules changed = rules();
    changed.push_back(AutoreplaceRule{*id, std::string(trimmed), std::move(replacement), caseSensitive, true});
    change(std::move(changed));
    return true;
}

void AutoreplaceStore::update(const AutoreplaceRule& rule) {
    const auto found = std::ranges::find(rules(), rule.id, &AutoreplaceRule::id);
    if (found == rules().end()) return;
    Rules changed = rules();
    // The iterator belongs to the current list, so its position is carried over to the copy as an
    // index.
    changed[static_cast<std::size_t>(found - rules().begin())] = rule;
    change(std::move(changed));
}

void AutoreplaceStore::remove(const Uuid& id) {
    // The erasing works on a copy, so id may safely refer to a rule in the current list.
    Rules changed = rules();
    std::erase_if(changed, [&id](const AutoreplaceRule& rule) { return rule.id == id; });
    change(std::move(changed));
}

void AutoreplaceStore::reload() {
    load();
    rebuildLookup();
}

void AutoreplaceStore::load() {
    if (!preparedFile()) return;
    const auto document = file_->load(json::value_t::array);
    if (!document) return;
    auto decoded = decode(*document);
    rules_.set(std::move(decoded.rules));
    kept_ = std::move(decoded.kept);
    // The rules that did decode are in use by now; the damaged ones are only reported.
    if (!kept_.empty()) {
        logger().error("autoreplace: {} rules of {} are not understood; they are kept in the file, inactive",
                       kept_.size(), file_->path().string());
    }
    logger().debug("autoreplace: loaded {} rules", rules().size());
}

// The folder is made again each time, in case the user removed it while the program ran.
const StoreFile* AutoreplaceStore::preparedFile() const {
    if (!file_) return nullptr;
    std::error_code ignored;
    fs::create_directories(file_->path().parent_path(), ignored);
    return &*file_;
}

// A failed write keeps the rules in memory and their text for the retry; a later change
// writes them all again. The change waits for a retry under way, which would otherwise put
// older rules over it.
void AutoreplaceStore::save() {
    const StoreFile* file = preparedFile();
    if (!file) return;
    std::string text = encode(rules(), kept_);
    {
        std::lock_guard guard(writing_);
        if (file->write(text)) {
            unsaved_.reset();
            return;
        }
        unsaved_ = std::move(text);
    }
    retries_.requestWrite();
}

// On the retries' thread.
bool AutoreplaceStore::writeUnsaved() {
    std::lock_guard guard(writing_);
    if (!unsaved_) return true;
    const StoreFile* file = preparedFile();
    if (!file || !file->writable()) return true;
    if (!file->write(*unsaved_)) return false;
    unsaved_.reset();
    return true;
}

// Built aside, so a reader on another thread sees the old map or the new one, never half.
void AutoreplaceStore::rebuildLookup() {
    Lookup lookup;
    // Later rules overwrite earlier ones with the same key, so of "Teh" followed by "teh" the
    // second owns the word.
    for (const AutoreplaceRule& rule : rules()) lookup.insert_or_assign(foldedKey(rule.trigger), rule);
    // Declared after lookup, the guard is released first, so the old map is freed without holding
    // up readers.
    std::lock_guard guard(lock_);
    lookup_.swap(lookup);
}

void AutoreplaceStore::change(Rules changed) {
    // The list must be set first, since both steps below read it. While observers run and the file
    // is written, rule() still answers from the old map.
    rules_.set(std::move(changed));
    save();
    rebuildLookup();
}

}  // namespace tessora
