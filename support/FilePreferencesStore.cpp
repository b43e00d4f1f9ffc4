#include "support/FilePreferencesStore.h"

namespace tessora {

using nlohmann::json;

FilePreferencesStore::FilePreferencesStore(std::filesystem::path path)
    : file_(std::move(path), "preferences", limits) {
    if (auto document = file_.load(json::value_t::object)) load(valuesOf(std::move(*document)));
}

FilePreferencesStore::~FilePreferencesStore() { writer_.waitUntilIdle(); }

void FilePreferencesStore::waitForPendingWrites() { writer_.waitUntilIdle(); }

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

// On the writer's queue, so no write is half way: a key changed since the last write keeps
// the value this store gave it.
void FilePreferencesStore::reloadNow() {
    auto document = file_.load(json::value_t::object);
    if (!document) return;
    adopt(valuesOf(std::move(*document)), [this](std::string_view key) {
        std::lock_guard lock(pendingMutex_);
        return changedKeys_.contains(key);
    });
}

void FilePreferencesStore::persist(const Values& values, std::string_view changedKey) {
    bool writeQueued = false;
    {
        std::lock_guard lock(pendingMutex_);
        writeQueued = pending_.has_value();
        pending_ = values;
        changedKeys_.emplace(changedKey);
    }
    if (!writeQueued) writer_.post([this] { writeLatest(); });
}

void FilePreferencesStore::writeLatest() {
    Values values;
    std::set<std::string, std::less<>> changedKeys;
    {
        std::lock_guard lock(pendingMutex_);
        if (!pending_) return;
        values = std::move(*pending_);
        pending_.reset();
        changedKeys.swap(changedKeys_);
    }
    file_.update(json::value_t::object, [&](std::optional<json> current) {
        // Strings may hold whatever bytes a caller passed; invalid UTF-8 must not stop the write.
        return merged(std::move(current), values, changedKeys).dump(2, ' ', false, json::error_handler_t::replace) +
               "\n";
    });
}

// Without a file to go by (none yet, or one set aside as damaged) every value is written.
json FilePreferencesStore::merged(std::optional<json> current, const Values& values,
                                  const std::set<std::string, std::less<>>& changedKeys) {
    json document = current ? std::move(*current) : json::object();
    for (const auto& [key, value] : values) {
        if (!current || changedKeys.contains(key)) document[key] = *value;
    }
    for (const auto& key : changedKeys) {
        if (!values.contains(key)) document.erase(key);
    }
    return document;
}

}  // namespace tessora
