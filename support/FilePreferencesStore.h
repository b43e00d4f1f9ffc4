#pragma once

#include "support/PreferencesStore.h"

#include <filesystem>

namespace tessora {

// Preferences kept in one JSON object file, read once at construction and rewritten whole,
// atomically, after every change. An unreadable or damaged file reads as empty; keys whose
// values are none of the five kinds are kept as they were, so nothing is lost on rewrite.
// Write errors are logged and otherwise ignored: the values stay in memory.
class FilePreferencesStore : public PreferencesStore {
public:
    explicit FilePreferencesStore(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }

protected:
    void persist(const Values& values) override;

private:
    std::filesystem::path path_;
};

}  // namespace tessora
