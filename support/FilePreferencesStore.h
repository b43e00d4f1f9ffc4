#pragma once

#include "support/PreferencesStore.h"
#include "support/StoreFile.h"
#include "support/StoreWriter.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace tessora {

// Preferences kept in one JSON object file, read once at construction and rewritten whole,
// atomically, after changes. A file that cannot be read as a JSON object is moved aside and
// the store starts from defaults; keys whose values are none of the five kinds are kept as
// they were, so nothing is lost on rewrite.
//
// Reads see a change at once; the file is written on a background thread, because changes
// come from the event path (a layout vote for every finished word) that must not wait on
// the disk, nor on turning the values into text. A burst of changes becomes one write of
// the latest values; destroying the store finishes it. A write that fails (a full disk)
// keeps its changes for the next one, which comes by itself a moment later.
//
// Another process may keep the same file (the program and the input method addon): a write
// puts only the keys this store changed into the file as it stands then, and only the
// members it changed of a dictionary changed member by member (the applications it counted
// layout votes for), and reload() takes in the other's changes.
class FilePreferencesStore : public PreferencesStore {
public:
    static constexpr StoreFile::Limits limits{.maximumBytes = 16 << 20, .maximumDepth = 32};

    explicit FilePreferencesStore(std::filesystem::path path);
    ~FilePreferencesStore() override;

    const std::filesystem::path& path() const { return file_.path(); }
    // Blocks until every change made before the call has been written, or tried again
    // once if its write had failed.
    void waitForPendingWrites();
    // Reads the file again on the writer's thread, keeping the changes not yet written,
    // then calls done there.
    void reload(std::function<void()> done);

protected:
    void persist(const Values& values, std::string_view changedKey) override;
    void persistMember(const Values& values, std::string_view changedKey, std::string_view member) override;

private:
    // What the file lacks of this store's changes: keys changed whole, and members of
    // dictionaries changed one at a time.
    struct Unwritten {
        std::set<std::string, std::less<>> keys;
        std::map<std::string, std::set<std::string, std::less<>>, std::less<>> members;
        void addKey(std::string_view key);
        void addMember(std::string_view key, std::string_view member);
        void absorb(const Unwritten& older);
    };

    bool writeLatest();
    void reloadNow();
    void changed(const Values& values, const std::function<void(Unwritten&)>& note);
    static Values valuesOf(nlohmann::json document);
    static nlohmann::json merged(std::optional<nlohmann::json> current, const Values& values,
                                 const Unwritten& unwritten);

    StoreFile file_;
    std::mutex pendingMutex_;
    std::optional<Values> pending_;  // the newest snapshot not yet written
    Unwritten unwritten_;
    StoreWriter writer_{"tessora-prefs", [this] { return writeLatest(); }};  // last: goes first
};

}  // namespace tessora
