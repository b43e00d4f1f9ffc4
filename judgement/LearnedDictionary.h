#pragma once

#include "support/StoreFile.h"
#include "support/StoreWriter.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class MainQueue;
class PreferencesStore;
class ToastPresenter;

// What the user told the program about a word. No state — the word is not in
// the dictionary for that language — is a third answer, an empty optional.
enum class DictionaryWordState { learned, neverTouch };

// "learned" / "neverTouch": the state's form in learned.json.
std::string_view rawValue(DictionaryWordState state);
std::optional<DictionaryWordState> dictionaryWordState(std::string_view rawValue);

struct DictionaryEntry {
    std::string word;  // normalised
    DictionaryWordState state = DictionaryWordState::learned;
    bool operator==(const DictionaryEntry&) const = default;
};

// Learned and pinned words per language, persisted to learned.json.
//
// The word map lives under a mutex, so state, learn, setState and remove may be called
// from any thread. A change costs its caller one map update: the dictionary's own writer
// thread keeps a copy of the words, applies the changes to it in their order and rewrites
// the whole file atomically from it. While anyone observes the dictionary, every change
// also hands them a copy sorted by word (code-point order), on the main queue when one was
// given, else at once on the changing thread. Entries of the file the program does not
// understand (a state from a newer release, a word it cannot read) are kept in it. Changes
// whose write failed (a full disk) stay pending and go into the file with a later write,
// which comes by itself a moment later.
class LearnedDictionary {
public:
    // language key → entries sorted by word
    using Entries = std::map<std::string, std::vector<DictionaryEntry>>;
    using Observer = std::function<void(const Entries&)>;
    using ObserverId = std::uint64_t;

    static constexpr const char* fileName = "learned.json";
    static constexpr const char* neverTouchWordsKey = "neverTouchWords";
    static constexpr StoreFile::Limits fileLimits{.maximumBytes = 64 << 20, .maximumDepth = 32};

    struct Collaborators {
        // learned.json; none keeps the dictionary in memory only (when there is no
        // data folder). Its folder is created now if missing.
        std::optional<std::filesystem::path> storeFile;
        // Read and emptied once for the "neverTouchWords" migration; none migrates nothing.
        PreferencesStore* preferences = nullptr;
        // Shows "Learned “word”" when notifiesUser is set; none shows nothing.
        ToastPresenter* toast = nullptr;
        bool notifiesUser = true;
        // Where observers are called; none: on the changing thread.
        MainQueue* mainQueue = nullptr;
    };

    // Loads the file, migrates "neverTouchWords". The collaborators must
    // outlive the dictionary. Destruction finishes the writes already posted.
    explicit LearnedDictionary(Collaborators collaborators);
    ~LearnedDictionary();
    LearnedDictionary(const LearnedDictionary&) = delete;
    LearnedDictionary& operator=(const LearnedDictionary&) = delete;

    // The word's normalised form: trimmed of everything but letters, marks, digits, "-"
    // and "'" at both ends, lower-cased, in NFC; none when empty, when a character other
    // than a letter, "-" or "'" is left, or when no letter is.
    static std::optional<std::string> normalize(std::string_view word);

    std::optional<DictionaryWordState> state(std::string_view word, std::string_view language) const;
    // True when the word became learned: it normalises, has two letters or more and has
    // no state in the language yet. Persists, publishes and shows the toast.
    bool learn(std::string_view word, std::string_view language);
    // True when something changed. No language: "ru" for a word with a Cyrillic character
    // (U+0400–U+04FF), else "en". neverTouch needs two letters; learned does not.
    bool setState(std::string_view word, DictionaryWordState state, std::optional<std::string_view> language);
    // Removes the lower-cased word; persists and publishes even when it was absent.
    void remove(std::string_view word, std::string_view language);

    // Every word, sorted as the observers get them.
    Entries entries() const;
    // The observer is called with every later change.
    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);

    // Blocks until every change made before the call is on disk, or tried again once if
    // its write had failed (tests, and an orderly quit).
    void waitForPendingWrites();
    // Reads the file again, for the words another process (the input method addon, or the
    // program beside it) wrote into it, keeping the changes not yet written; the observers
    // hear of the result.
    void reload();

private:
    using Words = std::map<std::string, DictionaryWordState>;
    using ByLanguage = std::map<std::string, Words>;
    struct Change {
        std::string language;
        std::string word;
        std::optional<DictionaryWordState> state;  // none: the word is removed
    };
    struct Published;

    // True when the file must be written again in the current form.
    bool load();
    void migrateNeverTouchWords();
    // With lock_ held; the writer hears of it in the order of the changes.
    void record(Change change);
    static void apply(const Change& change, ByLanguage& byLanguage);
    // True once the file holds every change.
    bool applyChanges();
    void adoptFile(const nlohmann::json& root);
    std::string encoded() const;
    Entries sortedEntries() const;  // with lock_ held
    void publish();

    std::optional<StoreFile> file_;
    PreferencesStore* const preferences_;
    ToastPresenter* const toast_;
    const bool notifiesUser_;
    MainQueue* const mainQueue_;

    mutable std::mutex lock_;  // guards byLanguage_, changes_, rewrite_ and publishGeneration_
    ByLanguage byLanguage_;
    std::vector<Change> changes_;  // not yet in the file
    bool rewrite_ = false;         // the file is to take the current form, changed or not

    // The writer thread's own (and the constructor's, before the writer has work).
    ByLanguage mirror_;
    nlohmann::json kept_ = nlohmann::json::object();  // language → word → value, of the entries not understood

    std::uint64_t publishGeneration_ = 0;

    std::shared_ptr<Published> published_;  // shared with publications still queued
    std::unique_ptr<StoreWriter> writer_;  // "com.tessora.dictionary-write"
};

}  // namespace tessora
