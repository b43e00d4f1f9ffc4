#pragma once

#include "support/PreferencesStore.h"
#include "support/SerialTaskQueue.h"
#include "support/StoreFile.h"

#include <filesystem>
#include <mutex>
#include <optional>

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
class FilePreferencesStore : public PreferencesStore {
public:
    static constexpr StoreFile::Limits limits{.maximumBytes = 16 << 20, .maximumDepth = 32};

    explicit FilePreferencesStore(std::filesystem::path path);
    ~FilePreferencesStore() override;

    const std::filesystem::path& path() const { return file_.path(); }
    // Blocks until the file holds every change made before the call.
    void waitForPendingWrites();

protected:
    void persist(const Values& values) override;

private:
    void writeLatest();

    StoreFile file_;
    std::mutex pendingMutex_;
    std::optional<Values> pending_;  // the newest snapshot not yet written
    SerialTaskQueue writer_{"tessora-prefs"};
};

}  // namespace tessora
