#include "support/FilePreferencesStore.h"

#include "support/AtomicFile.h"
#include "support/Logger.h"

namespace tessora {

using nlohmann::json;

FilePreferencesStore::FilePreferencesStore(std::filesystem::path path) : path_(std::move(path)) {
    const auto contents = AtomicFile::read(path_);
    if (!contents) return;
    json document = json::parse(*contents, nullptr, false);
    if (!document.is_object()) {
        logger().notice("The preferences file {} is damaged; starting from defaults", path_.string());
        return;
    }
    Values values;
    for (auto& [key, value] : document.items()) values.emplace(key, std::move(value));
    load(std::move(values));
}

FilePreferencesStore::~FilePreferencesStore() { writer_.waitUntilIdle(); }

void FilePreferencesStore::waitForPendingWrites() { writer_.waitUntilIdle(); }

void FilePreferencesStore::persist(const Values& values) {
    const json document(values);
    // Strings may hold whatever bytes a caller passed; invalid UTF-8 must not stop the write.
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    bool writeQueued = false;
    {
        std::lock_guard lock(pendingMutex_);
        writeQueued = pending_.has_value();
        pending_ = std::move(text);
    }
    if (!writeQueued) writer_.post([this] { writeLatest(); });
}

void FilePreferencesStore::writeLatest() {
    std::string text;
    {
        std::lock_guard lock(pendingMutex_);
        if (!pending_) return;
        text = std::move(*pending_);
        pending_.reset();
    }
    if (!AtomicFile::write(path_, text)) logger().error("Could not write the preferences file {}", path_.string());
}

}  // namespace tessora
