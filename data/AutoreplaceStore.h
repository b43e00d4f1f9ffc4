#pragma once

#include "data/AutoreplaceRule.h"
#include "support/Observable.h"
#include "support/StoreFile.h"
#include "support/StoreWriter.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessora {

// The user's autoreplace rules, kept in autoreplace.json: read once at creation, rewritten
// whole and atomically after every change. A write that fails (a full disk) is tried again
// by itself a moment later, and at the latest as the store ends. A file that cannot be read as a JSON array is
// moved aside and gives no rules; rules that do not decode are kept in the file, inactive.
//
// rules(), the changes and the observers belong to the main thread. rule() may be called
// from any thread: it reads only the lookup map, which a change rebuilds aside and swaps in.
class AutoreplaceStore {
public:
    using Rules = std::vector<AutoreplaceRule>;

    static constexpr const char* fileName = "autoreplace.json";
    static constexpr StoreFile::Limits fileLimits{.maximumBytes = 16 << 20, .maximumDepth = 32};

    // An empty path keeps the rules in memory only.
    explicit AutoreplaceStore(std::filesystem::path file);

    // In the order of creation, which is the order of the file.
    const Rules& rules() const { return rules_.value(); }

    // The rule the finished word fires: the one rule whose lower-cased trigger is the
    // lower-cased word (the last such rule in the list), when it is enabled, its
    // replacement holds no control character (a file written by hand may have one) and,
    // if case sensitive, its trigger is the word exactly.
    std::optional<AutoreplaceRule> rule(std::string_view word) const;

    // Appends an enabled rule with a new id, unless the trimmed trigger or the replacement
    // is empty or the replacement holds a control character; true when it did. Rules with
    // the same trigger may coexist; the last one owns the trigger.
    bool add(std::string_view trigger, std::string replacement, bool caseSensitive);
    // Replaces the first rule with the same id; an unknown id changes and writes nothing.
    void update(const AutoreplaceRule& rule);
    // Removes every rule with the id and writes the file, even when none had it.
    void remove(const Uuid& id);
    // Reads the file again, for the rules the program beside the input method addon wrote.
    void reload();

    // The settings list follows the rules: a change that alters them tells the observers
    // before it writes the file.
    using Observer = Observable<Rules>::Observer;
    using ObserverToken = Observable<Rules>::Token;
    ObserverToken addObserver(Observer observer) { return rules_.addObserver(std::move(observer)); }
    void removeObserver(ObserverToken token) { rules_.removeObserver(token); }

private:
    using Lookup = std::unordered_map<std::string, AutoreplaceRule>;

    const StoreFile* preparedFile() const;
    void load();
    void save();
    bool writeUnsaved();
    void rebuildLookup();
    void change(Rules changed);

    std::optional<StoreFile> file_;
    Observable<Rules> rules_{Rules{}};
    std::vector<nlohmann::json> kept_;  // the file's rules that do not decode
    mutable std::mutex lock_;  // guards lookup_
    Lookup lookup_;
    std::mutex writing_;                 // one write of the file at a time; guards unsaved_
    std::optional<std::string> unsaved_;  // what a failed write could not put in the file
    StoreWriter retries_{"autoreplace", [this] { return writeUnsaved(); }};  // last: goes first
};

}  // namespace tessora
