/*
 * Loads the JSON object into shared immutable values, then passes later changes to the writer
 * queue through a single slot, pending_. The slot also tells whether a write is already waiting,
 * so both sides touch it only under pendingMutex_.
 */
#include "support/FilePreferencesStore.h"

namespace tessora {

using nlohmann::json;

FilePreferencesStore::FilePreferencesStore(std::filesystem::path path)
    : file_(std::move(path), "preferences", limits) {
    auto document = file_.load(json::value_t::object);
    if (!document) return;
    Values values;
    for (auto& [key, value] : document->items()) values.emplace(key, std::make_shared<const json>(std::move(value)));
    load(std::move(values));
}

FilePreferencesStore::~FilePreferencesStore() { writer_.waitUntilIdle(); }

void FilePreferencesStore::waitForPendingWrites() { writer_.waitUntilIdle(); }

void FilePreferencesStore::persist(const Values& values) {
    bool writeQueued = false;
    {
        std::lock_guard lock(pendingMutex_);
        // Three changes before the writer runs post one task: the first finds the slot empty, the
        // others just replace the snapshot.
        writeQueued = pending_.has_value();
        pending_ = values;
    }
    if (!writeQueued) writer_.post([this] { writeLatest(); });
}

void FilePreferencesStore::writeLatest() {
    Values values;
    {
        std::lock_guard lock(pendingMutex_);
        if (!pending_) return;
        // Emptying the slot before the slow work lets a change that arrives meanwhile queue its
        // own write.
        values = std::move(*pending_);
        pending_.reset();
    }
    json document = json::object();
    for (const auto& [key, value] : values) document[key] = *value;
    // Strings may hold whatever bytes a caller passed; invalid UTF-8 must not stop the write.
    file_.write(document.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
}

}  // namespace tessora
