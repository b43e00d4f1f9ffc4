#pragma once

#include "support/PreferencesStore.h"
#include "support/SerialTaskQueue.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace tessora {

// Preferences kept in one JSON object file, read once at construction and rewritten whole,
// atomically, after changes. An unreadable or damaged file reads as empty; keys whose
// values are none of the five kinds are kept as they were, so nothing is lost on rewrite.
//
// Reads see a change at once; the file is written on a background queue, because changes
// come from the event path (a layout vote for every finished word) that must not wait on
// the disk. A burst of changes becomes one write of the latest values; destroying the
// store finishes it. Write errors are logged and otherwise ignored.
class FilePreferencesStore : public PreferencesStore {
public:
    explicit FilePreferencesStore(std::filesystem::path path);
    ~FilePreferencesStore() override;

    const std::filesystem::path& path() const { return path_; }
    // Blocks until the file holds every change made before the call.
    void waitForPendingWrites();

protected:
    void persist(const Values& values) override;

private:
    void writeLatest();

    std::filesystem::path path_;
    std::mutex pendingMutex_;
    std::optional<std::string> pending_;  // the newest contents not yet written
    SerialTaskQueue writer_{"tessora-prefs"};
};

}  // namespace tessora
