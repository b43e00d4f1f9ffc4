#include "judgement/LearnedDictionary.h"

#include "layouts/LanguageCodes.h"
#include "platform/ToastPresenter.h"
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

// One Cyrillic scalar is enough for "ru", whatever the rest of the word is. This serves words that
// come without a language.
std::string inferredLanguage(std::string_view normalizedWord) { return hasCyrillic(normalizedWord) ? "ru" : "en"; }

std::optional<StoreFile> storeFileAt(const std::optional<fs::path>& path) {
    if (!path) return std::nullopt;
    return StoreFile(*path, "learned words", LearnedDictionary::fileLimits);
}

// learned.json as read: the words it understood, and the rest as it was.
struct DecodedFile {
    std::map<std::string, std::map<std::string, DictionaryWordState>> words;
    json kept = json::object();
    std::size_t keptCount = 0;
    std::size_t droppedCount = 0;  // of the old form, which has no place for them
    bool rewrite = false;          // a word is stored in another spelling than its normal form
};

void takeLanguage(const std::string& language, const json& value, DecodedFile& file);

DecodedFile decode(const json& root) {
    DecodedFile file;
    for (const auto& [language, value] : root.items()) takeLanguage(language, value, file);
    return file;
}

void takeEntry(const std::string& language, const std::string& word, const json& value, DecodedFile& file) {
    const auto normalized = LearnedDictionary::normalize(word);
    const auto state = value.is_string() ? dictionaryWordState(value.get_ref<const std::string&>()) : std::nullopt;
    if (!normalized || !state) {
        file.kept[language][word] = value;
        ++file.keptCount;
        return;
    }
    // The stored key differs from its normal form, as "Cat" does from "cat"; the flag makes the
    // constructor post a write of the normal form.
    if (*normalized != word) file.rewrite = true;
    // Two spellings with the same normal form become one entry, and the one read later decides its
    // state.
    file.words[language].insert_or_assign(*normalized, *state);
}

// The current form maps each language to an object of word → state; the old one to an
// array of learned words, which is kept until the next change.
void takeLanguage(const std::string& language, const json& value, DecodedFile& file) {
    if (value.is_object()) {
        for (const auto& [word, state] : value.items()) takeEntry(language, word, state, file);
    } else if (value.is_array()) {
        for (const auto& word : value) {
            if (word.is_string()) {
                takeEntry(language, word.get<std::string>(), rawValue(DictionaryWordState::learned), file);
            } else {
                ++file.droppedCount;
            }
        }
    } else {
        file.kept[language] = value;
        ++file.keptCount;
    }
}

}  // namespace

// The observers. Queued publications hold them, so they outlive a dictionary destroyed
// before the main queue gets to them.
struct LearnedDictionary::Published {
    std::mutex mutex;
    std::uint64_t generation = 0;
    std::map<ObserverId, std::shared_ptr<Observer>> observers;
    ObserverId nextObserver = 1;

    bool anyObserver() {
        std::lock_guard guard(mutex);
        return !observers.empty();
    }

    // Older snapshots that arrive late (two threads changing at once) are dropped.
    void tell(std::uint64_t snapshotGeneration, const Entries& snapshot) {
        std::vector<std::shared_ptr<Observer>> toCall;
        {
            std::lock_guard guard(mutex);
            if (snapshotGeneration <= generation) return;
            generation = snapshotGeneration;
            for (const auto& [id, observer] : observers) toCall.push_back(observer);
        }
        // Runs without the mutex, so an observer may add or remove observers. The shared pointers
        // keep each callable alive through the loop; one removed meanwhile may still get this
        // snapshot.
        for (const auto& observer : toCall) (*observer)(snapshot);
    }
};

LearnedDictionary::LearnedDictionary(Collaborators collaborators)
    : file_(storeFileAt(collaborators.storeFile)),
      preferences_(collaborators.preferences),
      toast_(collaborators.toast),
      notifiesUser_(collaborators.notifiesUser),
      mainQueue_(collaborators.mainQueue),
      published_(std::make_shared<Published>()),
      writer_(std::make_unique<StoreWriter>("dictionary-write", [this] { return applyChanges(); })) {
    if (file_ && file_->path().has_parent_path()) {
        std::error_code ignored;
        fs::create_directories(file_->path().parent_path(), ignored);
    }
    mirror_ = byLanguage_;
    const bool loadedOldForm = load();
    migrateNeverTouchWords();
    if (loadedOldForm) {
        std::lock_guard guard(lock_);
        rewrite_ = true;
        writer_->requestWrite();
    }
}

LearnedDictionary::~LearnedDictionary() {
    writer_.reset();  // finishes the writes already asked for
}

// Digits survive the trimming but fail the letter check, so "abc1" gives none instead of "abc",
// while (Don't!) gives "don't". A curly apostrophe inside a word also gives none. Stored words
// pass through here, so a lookup has to do the same to find them.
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
    // Counts letters, not characters: "a-" has one and is refused.
    if (!normalized || letterCount(*normalized) < 2) return false;
    const std::string key = languageKey(language);
    {
        std::lock_guard guard(lock_);
        auto& words = byLanguage_[key];
        // emplace leaves an existing entry alone, so learning never turns a neverTouch word into a
        // learned one.
        if (!words.emplace(*normalized, DictionaryWordState::learned).second) return false;
        // Recorded under the same lock as the edit, so the write queue replays changes in the
        // order they were made.
        record(Change{key, *normalized, DictionaryWordState::learned});
    }
    publish();
    if (notifiesUser_ && toast_) toast_->show("Learned \u201C%1\u201D", *normalized);
    return true;
}

bool LearnedDictionary::setState(std::string_view word, DictionaryWordState state,
                                 std::optional<std::string_view> language) {
    const auto normalized = normalize(word);
    if (!normalized) return false;
    // A single letter can be set to learned here, but not to neverTouch.
    if (state == DictionaryWordState::neverTouch && letterCount(*normalized) < 2) return false;
    const std::string key = language ? languageKey(*language) : inferredLanguage(*normalized);
    {
        std::lock_guard guard(lock_);
        auto& words = byLanguage_[key];
        const auto found = words.find(*normalized);
        // Unlike learn, this method replaces a different state; setting the same one again returns
        // false without a write or a publication.
        if (found != words.end() && found->second == state) return false;
        words.insert_or_assign(*normalized, state);
        record(Change{key, *normalized, state});
    }
    publish();
    return true;
}

void LearnedDictionary::remove(std::string_view word, std::string_view language) {
    // Lower-cased and brought to the canonical spelling, but not trimmed: the word has to be given
    // as entries() lists it, since "cat!" does not match "cat".
    const std::string lower = Unicode::normalized(Unicode::toLower(word));
    const std::string key = languageKey(language);
    {
        std::lock_guard guard(lock_);
        if (const auto words = byLanguage_.find(key); words != byLanguage_.end()) {
            words->second.erase(lower);
            // A language left without words is dropped, so entries() does not list it.
            if (words->second.empty()) byLanguage_.erase(words);
        }
        // Recorded whether or not the word was there; replaying it for an absent word leaves the
        // words in mirror_ as they were.
        record(Change{key, lower, std::nullopt});
    }
    publish();
}

LearnedDictionary::Entries LearnedDictionary::entries() const {
    std::lock_guard guard(lock_);
    return sortedEntries();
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

void LearnedDictionary::waitForPendingWrites() { writer_->flush(); }

bool LearnedDictionary::load() {
    const auto root = file_ ? file_->load(json::value_t::object) : std::nullopt;
    if (!root) return false;
    DecodedFile file = decode(*root);
    // Still inside creation: nobody else can reach the dictionary yet.
    byLanguage_ = file.words;
    mirror_ = std::move(file.words);
    kept_ = std::move(file.kept);
    if (file.keptCount > 0) {
        logger().error("learnedDict: {} entries of {} are not understood; they are kept in the file as they are",
                       file.keptCount, file_->path().string());
    }
    if (file.droppedCount > 0) {
        logger().error("learnedDict: {} values of {} that are not words were dropped", file.droppedCount,
                       file_->path().string());
    }
    logger().debug("learnedDict: loaded {} languages", byLanguage_.size());
    return file.rewrite;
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
            Change change{inferredLanguage(*normalized), *normalized, DictionaryWordState::neverTouch};
            apply(change, byLanguage_);
            record(std::move(change));
        }
    }
    preferences_->setStringArray(neverTouchWordsKey, {});
    logger().notice("learnedDict: migrated {} never-touch words into the dictionary", words->size());
}

void LearnedDictionary::record(Change change) {
    changes_.push_back(std::move(change));
    writer_->requestWrite();
}

void LearnedDictionary::apply(const Change& change, ByLanguage& byLanguage) {
    auto& words = byLanguage[change.language];
    if (change.state) {
        words.insert_or_assign(change.word, *change.state);
    } else {
        words.erase(change.word);
    }
    if (words.empty()) byLanguage.erase(change.language);
}

// The changes go into the file as it stands now, which another process may have changed
// since: it keeps the words that process learned. Changes the file did not take go back
// before the newer ones, for the next write.
bool LearnedDictionary::applyChanges() {
    std::vector<Change> changes;
    bool rewrite = false;
    {
        std::lock_guard guard(lock_);
        changes.swap(changes_);
        std::swap(rewrite, rewrite_);
    }
    if ((changes.empty() && !rewrite) || !file_ || !file_->writable()) return true;
    const bool written = file_->update(json::value_t::object, [&](std::optional<json> current) {
        if (current) adoptFile(*current);
        for (const auto& change : changes) apply(change, mirror_);
        return encoded();
    });
    if (written) return true;
    std::lock_guard guard(lock_);
    rewrite_ = rewrite_ || rewrite;
    changes_.insert(changes_.begin(), std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()));
    return false;
}

void LearnedDictionary::reload() {
    writer_->post([this] {
        const auto root = file_ ? file_->load(json::value_t::object) : std::nullopt;
        if (!root) return;
        adoptFile(*root);
        {
            std::lock_guard guard(lock_);
            byLanguage_ = mirror_;
            for (const auto& change : changes_) apply(change, byLanguage_);
        }
        publish();
    });
}

// On the writer's thread.
void LearnedDictionary::adoptFile(const json& root) {
    DecodedFile file = decode(root);
    mirror_ = std::move(file.words);
    kept_ = std::move(file.kept);
}

// std::string orders UTF-8 bytes, which is the order of code points.
LearnedDictionary::Entries LearnedDictionary::sortedEntries() const {
    // Reads byLanguage_ without locking, so callers must already hold lock_.
    Entries snapshot;
    for (const auto& [language, words] : byLanguage_) {
        auto& list = snapshot[language];
        list.reserve(words.size());
        for (const auto& [word, state] : words) list.push_back(DictionaryEntry{word, state});
    }
    return snapshot;
}

// A copy of every word is only worth making for someone who looks at them.
void LearnedDictionary::publish() {
    if (!published_->anyObserver()) return;
    Entries snapshot;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(lock_);
        snapshot = sortedEntries();
        // Taken under the same lock as the copy, so a higher number means a later state; tell
        // relies on that to drop late snapshots.
        generation = ++publishGeneration_;
    }
    auto tell = [published = published_, generation, snapshot = std::move(snapshot)] {
        published->tell(generation, snapshot);
    };
    if (mainQueue_) {
        mainQueue_->post(std::move(tell));
    } else {
        // Without a main queue the observers run on the calling thread, before learn, setState or
        // remove returns.
        tell();
    }
}

// Words the program understands win over kept entries of the same name.
std::string LearnedDictionary::encoded() const {
    json document = kept_;
    for (const auto& [language, words] : mirror_) {
        json& member = document[language];
        if (!member.is_object()) member = json::object();
        for (const auto& [word, state] : words) member[word] = rawValue(state);
    }
    return document.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace tessora
