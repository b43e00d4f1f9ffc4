#pragma once

#include "support/SerialTaskQueue.h"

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
// from any thread. Every change rewrites the whole file atomically on the dictionary's own
// serial writer thread, in the order of the changes, without blocking the caller. After
// every change a copy sorted by word (code-point order) is published: assigned to
// entries() and handed to the observers, on the main queue when one was given, else at once on the changing thread.
class LearnedDictionary {
public:
    // language key → entries sorted by word
    using Entries = std::map<std::string, std::vector<DictionaryEntry>>;
    using Observer = std::function<void(const Entries&)>;
    using ObserverId = std::uint64_t;

    static constexpr const char* fileName = "learned.json";
    static constexpr const char* neverTouchWordsKey = "neverTouchWords";

    struct Collaborators {
        // learned.json; none keeps the dictionary in memory only (when there is no
        // data folder). Its folder is created now if missing.
        std::optional<std::filesystem::path> storeFile;
        // Read and emptied once for the "neverTouchWords" migration; none migrates nothing.
        PreferencesStore* preferences = nullptr;
        // Shows "Learned “word”" when notifiesUser is set; none shows nothing.
        ToastPresenter* toast = nullptr;
        bool notifiesUser = true;
        // Where the published copy is assigned; none: on the changing thread.
        MainQueue* mainQueue = nullptr;
    };

    // Loads the file, migrates "neverTouchWords", publishes. The collaborators must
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

    // The published copy.
    Entries entries() const;
    // The observer is called with every later publication, where entries() is assigned.
    ObserverId addObserver(Observer observer);
    void removeObserver(ObserverId id);

    // Blocks until the writes of every change made before the call are on disk (tests,
    // and an orderly quit).
    void waitForPendingWrites();

    const std::optional<std::filesystem::path>& storeFile() const { return storeFile_; }

private:
    using Words = std::map<std::string, DictionaryWordState>;
    using ByLanguage = std::map<std::string, Words>;
    struct Published;

    void load();
    void migrateNeverTouchWords();
    void publishEntries();
    void persist();

    const std::optional<std::filesystem::path> storeFile_;
    PreferencesStore* const preferences_;
    ToastPresenter* const toast_;
    const bool notifiesUser_;
    MainQueue* const mainQueue_;

    mutable std::mutex lock_;  // guards byLanguage_ and the two generation counters
    ByLanguage byLanguage_;
    std::uint64_t publishGeneration_ = 0;  // of the latest published snapshot
    std::uint64_t writeGeneration_ = 0;    // of the latest snapshot sent to the writer
    std::uint64_t writtenGeneration_ = 0;  // writer thread only: the latest one on disk

    std::shared_ptr<Published> published_;  // shared with publications still queued
    std::unique_ptr<SerialTaskQueue> writes_;  // "com.tessora.dictionary-write"
};

}  // namespace tessora
