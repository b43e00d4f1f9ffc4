#pragma once

#include "support/PreferencesStore.h"
#include "support/SerialTaskQueue.h"
#include "support/StoreFile.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>

namespace tessora {

// Preferences kept in one JSON object file, read once at construction and rewritten whole,
// atomically, after changes. A file that cannot be read as a JSON object is moved aside and
// the store starts from defaults; keys whose values are none of the five kinds are kept as
// they were, so nothing is lost on rewrite.
//
// Reads see a change at once; the file is written on a background queue, because changes
// come from the event path (a layout vote for every finished word) that must not wait on
// the disk, nor on turning the values into text. A burst of changes becomes one write of
// the latest values; destroying the store finishes it. Write errors are logged and
// otherwise ignored.
//
// Another process may keep the same file (the program and the input method addon): a write
// puts only the keys this store changed into the file as it stands then, and reload()
// takes in the other's changes.
class FilePreferencesStore : public PreferencesStore {
public:
    static constexpr StoreFile::Limits limits{.maximumBytes = 16 << 20, .maximumDepth = 32};

    explicit FilePreferencesStore(std::filesystem::path path);
    ~FilePreferencesStore() override;

    const std::filesystem::path& path() const { return file_.path(); }
    // Blocks until the file holds every change made before the call.
    void waitForPendingWrites();
    // Reads the file again on the writer's queue, keeping the changes not yet written, then
    // calls done there.
    void reload(std::function<void()> done);

protected:
    void persist(const Values& values, std::string_view changedKey) override;

private:
    void writeLatest();
    void reloadNow();
    static Values valuesOf(nlohmann::json document);
    static nlohmann::json merged(std::optional<nlohmann::json> current, const Values& values,
                                 const std::set<std::string, std::less<>>& changedKeys);

    StoreFile file_;
    std::mutex pendingMutex_;
    std::optional<Values> pending_;  // the newest snapshot not yet written
    std::set<std::string, std::less<>> changedKeys_;  // since the last write
    SerialTaskQueue writer_{"tessora-prefs"};
};

}  // namespace tessora
