#include "judgement/LearnedDictionary.h"

#include "layouts/LanguageCodes.h"
#include "platform/ToastPresenter.h"
#include "support/AtomicFile.h"
#include "support/GraphemeCursor.h"
#include "support/Logger.h"
#include "support/MainQueue.h"
#include "support/PreferencesStore.h"
#include "support/Unicode.h"

#include <nlohmann/json.hpp>
#include <unicode/uchar.h>

#include <algorithm>
#include <system_error>
#include <utility>

namespace tessora {

namespace fs = std::filesystem;
using nlohmann::json;

std::string_view rawValue(DictionaryWordState state) {
    switch (state) {
    case DictionaryWordState::learned:
        return "learned";
    case DictionaryWordState::neverTouch:
        return "neverTouch";
    }
    return "learned";
}

std::optional<DictionaryWordState> dictionaryWordState(std::string_view raw) {
    if (raw == "learned") return DictionaryWordState::learned;
    if (raw == "neverTouch") return DictionaryWordState::neverTouch;
    return std::nullopt;
}

namespace {

bool isTrimmedAtEdge(char32_t scalar) {
    const bool kept = (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0 ||
                      scalar == U'-' || scalar == U'\'';
    return !kept;
}

// A character is a letter when its first scalar is one (a letter with combining marks).
bool isLetterCharacter(std::string_view character) {
    const auto scalars = Unicode::scalars(character);
    return !scalars.empty() && Unicode::isLetter(scalars.front());
}

std::size_t letterCount(std::string_view word) {
    std::size_t count = 0;
    GraphemeCursor cursor(word);
    while (const auto character = cursor.next()) count += isLetterCharacter(*character) ? 1u : 0u;
    return count;
}

bool hasCyrillic(std::string_view word) {
    const auto scalars = Unicode::scalars(word);
    return std::any_of(scalars.begin(), scalars.end(), [](char32_t c) { return c >= 0x0400 && c <= 0x04FF; });
}

std::string inferredLanguage(std::string_view normalizedWord) { return hasCyrillic(normalizedWord) ? "ru" : "en"; }

// learned.json as stored: language as found → (word as stored, state string).
using RawWords = std::vector<std::pair<std::string, std::string>>;
using RawFile = std::vector<std::pair<std::string, RawWords>>;

// The current form: every member an object whose members are all strings.
std::optional<RawFile> decodeCurrent(const json& root) {
    if (!root.is_object()) return std::nullopt;
    RawFile file;
    for (const auto& [language, words] : root.items()) {
        if (!words.is_object()) return std::nullopt;
        auto& entries = file.emplace_back(language, RawWords{}).second;
        for (const auto& [word, state] : words.items()) {
            if (!state.is_string()) return std::nullopt;
            entries.emplace_back(word, state.get<std::string>());
        }
    }
    return file;
}

// The legacy form: every member an array of strings, each word learned.
std::optional<RawFile> decodeLegacy(const json& root) {
    if (!root.is_object()) return std::nullopt;
    RawFile file;
    for (const auto& [language, words] : root.items()) {
        if (!words.is_array()) return std::nullopt;
        auto& entries = file.emplace_back(language, RawWords{}).second;
        for (const auto& word : words) {
            if (!word.is_string()) return std::nullopt;
            entries.emplace_back(word.get<std::string>(), std::string(rawValue(DictionaryWordState::learned)));
        }
    }
    return file;
}

}  // namespace

// The published copy and its observers. Queued publications hold it, so it outlives a
// dictionary destroyed before the main queue gets to them.
struct LearnedDictionary::Published {
    std::mutex mutex;
    std::uint64_t generation = 0;
    Entries entries;
    std::map<ObserverId, std::shared_ptr<Observer>> observers;
    ObserverId nextObserver = 1;

    // Older snapshots that arrive late (two threads changing at once) are dropped.
    void assign(std::uint64_t snapshotGeneration, const Entries& snapshot) {
        std::vector<std::shared_ptr<Observer>> toCall;
        {
            std::lock_guard guard(mutex);
            if (snapshotGeneration <= generation) return;
            generation = snapshotGeneration;
            entries = snapshot;
            for (const auto& [id, observer] : observers) toCall.push_back(observer);
        }
        for (const auto& observer : toCall) (*observer)(snapshot);
    }
};

LearnedDictionary::LearnedDictionary(Collaborators collaborators)
    : storeFile_(std::move(collaborators.storeFile)),
      preferences_(collaborators.preferences),
      toast_(collaborators.toast),
      notifiesUser_(collaborators.notifiesUser),
      mainQueue_(collaborators.mainQueue),
      published_(std::make_shared<Published>()),
      writes_(std::make_unique<SerialTaskQueue>("dictionary-write")) {
    if (storeFile_ && storeFile_->has_parent_path()) {
        std::error_code ignored;
        fs::create_directories(storeFile_->parent_path(), ignored);
    }
    load();
    migrateNeverTouchWords();
    publishEntries();
}

LearnedDictionary::~LearnedDictionary() {
    writes_.reset();  // finishes the writes already posted
}

std::optional<std::string> LearnedDictionary::normalize(std::string_view word) {
    // 1. Trim everything but letters, marks, digits, "-" and "'" from both ends.
    const std::string_view trimmed = Unicode::trimmedWhere(word, isTrimmedAtEdge);
    // 2. Lower-case (and take the canonical spelling, so equivalent words are one key).
    std::string lower = Unicode::normalized(Unicode::toLower(trimmed));
    // 3. Empty → none.
    if (lower.empty()) return std::nullopt;
    // 4. Only letters, "-" and "'"; 5. at least one letter.
    bool anyLetter = false;
    GraphemeCursor cursor(lower);
    while (const auto character = cursor.next()) {
        if (isLetterCharacter(*character)) {
            anyLetter = true;
        } else if (*character != "-" && *character != "'") {
            return std::nullopt;
        }
    }
    if (!anyLetter) return std::nullopt;
    return lower;
}

std::optional<DictionaryWordState> LearnedDictionary::state(std::string_view word, std::string_view language) const {
    const auto normalized = normalize(word);
    if (!normalized) return std::nullopt;
    const std::string key = languageKey(language);
    std::lock_guard guard(lock_);
    const auto words = byLanguage_.find(key);
    if (words == byLanguage_.end()) return std::nullopt;
    const auto found = words->second.find(*normalized);
    if (found == words->second.end()) return std::nullopt;
    return found->second;
}

bool LearnedDictionary::learn(std::string_view word, std::string_view language) {
    const auto normalized = normalize(word);
    if (!normalized || letterCount(*normalized) < 2) return false;
    const std::string key = languageKey(language);
    {
        std::lock_guard guard(lock_);
        auto& words = byLanguage_[key];
        if (!words.emplace(*normalized, DictionaryWordState::learned).second) return false;
    }
    persist();
    publishEntries();
    if (notifiesUser_ && toast_) toast_->show("Learned \u201C%1\u201D", *normalized);
    return true;
}

bool LearnedDictionary::setState(std::string_view word, DictionaryWordState state,
                                 std::optional<std::string_view> language) {
    const auto normalized = normalize(word);
    if (!normalized) return false;
    if (state == DictionaryWordState::neverTouch && letterCount(*normalized) < 2) return false;
    const std::string key = language ? languageKey(*language) : inferredLanguage(*normalized);
    {
        std::lock_guard guard(lock_);
        auto& words = byLanguage_[key];
        const auto found = words.find(*normalized);
        if (found != words.end() && found->second == state) return false;
        words.insert_or_assign(*normalized, state);
    }
    persist();
    publishEntries();
    return true;
}

void LearnedDictionary::remove(std::string_view word, std::string_view language) {
    const std::string lower = Unicode::normalized(Unicode::toLower(word));
    const std::string key = languageKey(language);
    {
        std::lock_guard guard(lock_);
        if (const auto words = byLanguage_.find(key); words != byLanguage_.end()) {
            words->second.erase(lower);
            if (words->second.empty()) byLanguage_.erase(words);
        }
    }
    persist();
    publishEntries();
}

LearnedDictionary::Entries LearnedDictionary::entries() const {
    std::lock_guard guard(published_->mutex);
    return published_->entries;
}

LearnedDictionary::ObserverId LearnedDictionary::addObserver(Observer observer) {
    std::lock_guard guard(published_->mutex);
    const ObserverId id = published_->nextObserver++;
    published_->observers.emplace(id, std::make_shared<Observer>(std::move(observer)));
    return id;
}

void LearnedDictionary::removeObserver(ObserverId id) {
    std::lock_guard guard(published_->mutex);
    published_->observers.erase(id);
}

void LearnedDictionary::waitForPendingWrites() { writes_->waitUntilIdle(); }

void LearnedDictionary::load() {
    if (!storeFile_) return;
    const auto bytes = AtomicFile::read(*storeFile_);
    if (!bytes) return;
    const json root = json::parse(*bytes, nullptr, false);
    if (root.is_discarded()) return;
    auto file = decodeCurrent(root);
    if (!file) file = decodeLegacy(root);
    if (!file) return;

    bool dirty = false;
    ByLanguage result;
    for (const auto& [language, stored] : *file) {
        Words words;
        for (const auto& [storedWord, storedState] : stored) {
            const auto normalized = normalize(storedWord);
            const auto state = dictionaryWordState(storedState);
            if (!normalized || !state) {
                dirty = true;
                continue;
            }
            if (*normalized != storedWord) dirty = true;
            words.insert_or_assign(*normalized, *state);
        }
        if (!words.empty()) result[language] = std::move(words);
    }
    // Still inside creation: nobody else can reach the dictionary yet.
    byLanguage_ = std::move(result);
    logger().debug("learnedDict: loaded {} languages", byLanguage_.size());
    if (dirty) persist();
}

void LearnedDictionary::migrateNeverTouchWords() {
    if (!preferences_) return;
    const auto words = preferences_->stringArray(neverTouchWordsKey);
    if (!words || words->empty()) return;
    {
        std::lock_guard guard(lock_);
        for (const auto& word : *words) {
            const auto normalized = normalize(word);
            if (!normalized) continue;
            byLanguage_[inferredLanguage(*normalized)].insert_or_assign(*normalized, DictionaryWordState::neverTouch);
        }
    }
    preferences_->setStringArray(neverTouchWordsKey, {});
    logger().notice("learnedDict: migrated {} never-touch words into the dictionary", words->size());
    persist();
}

void LearnedDictionary::publishEntries() {
    Entries snapshot;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(lock_);
        // std::string orders UTF-8 bytes, which is the order of code points.
        for (const auto& [language, words] : byLanguage_) {
            auto& list = snapshot[language];
            list.reserve(words.size());
            for (const auto& [word, state] : words) list.push_back(DictionaryEntry{word, state});
        }
        generation = ++publishGeneration_;
    }
    auto publish = [published = published_, generation, snapshot = std::move(snapshot)] {
        published->assign(generation, snapshot);
    };
    if (mainQueue_) {
        mainQueue_->post(std::move(publish));
    } else {
        publish();
    }
}

void LearnedDictionary::persist() {
    if (!storeFile_) return;
    json copy = json::object();
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(lock_);
        for (const auto& [language, words] : byLanguage_) {
            if (words.empty()) continue;
            json& member = copy[language] = json::object();
            for (const auto& [word, state] : words) member[word] = rawValue(state);
        }
        generation = ++writeGeneration_;
    }
    std::string bytes;
    try {
        bytes = copy.dump();
    } catch (const json::exception&) {
        return;  // an encoding failure is ignored
    }
    writes_->post([this, path = *storeFile_, generation, bytes = std::move(bytes)] {
        // Two threads changing at once may post their snapshots out of order: never put
        // an older dictionary over a newer one.
        if (generation <= writtenGeneration_) return;
        writtenGeneration_ = generation;
        AtomicFile::write(path, bytes);
    });
}

}  // namespace tessora
