#include "support/FilePreferencesStore.h"

namespace tessora {

using nlohmann::json;

void FilePreferencesStore::Unwritten::addKey(std::string_view key) {
    keys.emplace(key);
    if (const auto found = members.find(key); found != members.end()) members.erase(found);
}

// A key to be written whole already holds every member.
void FilePreferencesStore::Unwritten::addMember(std::string_view key, std::string_view member) {
    if (keys.contains(key)) return;
    auto found = members.find(key);
    if (found == members.end()) found = members.emplace(std::string(key), std::set<std::string, std::less<>>{}).first;
    found->second.emplace(member);
}

void FilePreferencesStore::Unwritten::absorb(const Unwritten& older) {
    for (const auto& key : older.keys) addKey(key);
    for (const auto& [key, names] : older.members) {
        for (const auto& member : names) addMember(key, member);
    }
}

FilePreferencesStore::FilePreferencesStore(std::filesystem::path path)
    : file_(std::move(path), "preferences", limits) {
    if (auto document = file_.load(json::value_t::object)) load(valuesOf(std::move(*document)));
}

// The writer goes first, writing what is pending.
FilePreferencesStore::~FilePreferencesStore() = default;

void FilePreferencesStore::waitForPendingWrites() { writer_.flush(); }

FilePreferencesStore::Values FilePreferencesStore::valuesOf(json document) {
    Values values;
    for (auto& [key, value] : document.items()) values.emplace(key, std::make_shared<const json>(std::move(value)));
    return values;
}

void FilePreferencesStore::reload(std::function<void()> done) {
    writer_.post([this, done = std::move(done)] {
        reloadNow();
        if (done) done();
    });
}

// On the writer's thread, so no write is half way: what this store changed since its last
// write keeps the value this store gave it.
void FilePreferencesStore::reloadNow() {
    auto document = file_.load(json::value_t::object);
    if (!document) return;
    adopt([&](const Values& own) {
        std::lock_guard lock(pendingMutex_);
        return valuesOf(merged(std::move(document), own, unwritten_));
    });
}

void FilePreferencesStore::persist(const Values& values, std::string_view changedKey) {
    changed(values, [changedKey](Unwritten& unwritten) { unwritten.addKey(changedKey); });
}

void FilePreferencesStore::persistMember(const Values& values, std::string_view changedKey, std::string_view member) {
    changed(values, [changedKey, member](Unwritten& unwritten) { unwritten.addMember(changedKey, member); });
}

void FilePreferencesStore::changed(const Values& values, const std::function<void(Unwritten&)>& note) {
    {
        std::lock_guard lock(pendingMutex_);
        pending_ = values;
        note(unwritten_);
    }
    writer_.requestWrite();
}

// A failed write leaves its snapshot and its changes for the next one, unless newer ones
// came meanwhile. A file that can never be written (damaged, and not to be moved aside)
// has nothing to try again.
bool FilePreferencesStore::writeLatest() {
    Values values;
    Unwritten unwritten;
    {
        std::lock_guard lock(pendingMutex_);
        if (!pending_) return true;
        values = std::move(*pending_);
        pending_.reset();
        std::swap(unwritten, unwritten_);
    }
    const bool written = file_.update(json::value_t::object, [&](std::optional<json> current) {
        // Strings may hold whatever bytes a caller passed; invalid UTF-8 must not stop the write.
        return merged(std::move(current), values, unwritten).dump(2, ' ', false, json::error_handler_t::replace) +
               "\n";
    });
    if (written || !file_.writable()) return true;
    std::lock_guard lock(pendingMutex_);
    if (!pending_) pending_ = std::move(values);
    unwritten_.absorb(unwritten);
    return false;
}

// Without a file to go by (none yet, or one set aside as damaged) every value is written.
json FilePreferencesStore::merged(std::optional<json> current, const Values& values, const Unwritten& unwritten) {
    json document = current ? std::move(*current) : json::object();
    for (const auto& [key, value] : values) {
        if (!current || unwritten.keys.contains(key)) document[key] = *value;
    }
    for (const auto& key : unwritten.keys) {
        if (!values.contains(key)) document.erase(key);
    }
    if (!current) return document;
    for (const auto& [key, members] : unwritten.members) {
        const auto own = values.find(key);
        if (own == values.end() || !own->second->is_object()) continue;
        json& target = document[key];
        if (!target.is_object()) target = json::object();
        for (const auto& member : members) {
            if (const auto value = own->second->find(member); value != own->second->end()) target[member] = *value;
        }
    }
    return document;
}

}  // namespace tessora
