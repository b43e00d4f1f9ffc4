/*
 * Finds and caches one trigram table per language. A request is reduced to a language key, looked
 * up in the cache for its kind and, on a miss, loaded from disk with the lock released. A language
 * without an alphabet here gets a null table without any file being touched, since the alphabet is
 * needed to parse one. Null results are cached like tables, so table and richTable of the same
 * object do not notice a file added later.
 */
#include "judgement/CharacterNGramModel.h"

#include "layouts/LanguageCodes.h"
#include "support/AtomicFile.h"
#include "support/Logger.h"

#include <system_error>
#include <vector>

namespace tessora {

namespace fs = std::filesystem;

const std::map<std::string, std::string, std::less<>>& ngramAlphabets() {
    static const std::map<std::string, std::string, std::less<>> alphabets{
        {"en", "abcdefghijklmnopqrstuvwxyz"},
        {"ru", "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},
        {"uk", "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя"},
    };
    return alphabets;
}

CharacterNGramModel::CharacterNGramModel(fs::path resources, std::optional<fs::path> userFolder)
    : resources_(std::move(resources)), userFolder_(std::move(userFolder)) {}

CharacterNGramModel::Table CharacterNGramModel::table(std::string_view language) {
    return cached(cache_, languageKey(language), false);
}

CharacterNGramModel::Table CharacterNGramModel::richTable(std::string_view language) {
    return cached(richCache_, languageKey(language), true);
}

CharacterNGramModel::Table CharacterNGramModel::cached(Cache& cache, const std::string& key, bool rich) {
    {
        std::lock_guard guard(lock_);
        if (const auto found = cache.find(key); found != cache.end()) return found->second;
    }
    Table result = rich ? loadTable(key, "rich.ngram") : loadTable(key, "ngram");
    // table() takes lock_ itself, so this fallback must run while the lock is free. The ordinary
    // table then also goes into richCache_, so later rich requests skip the failed load.
    if (rich && !result) result = table(key);
    std::lock_guard guard(lock_);
    cache.insert_or_assign(key, result);
    return result;
}

CharacterNGramModel::Table CharacterNGramModel::loadTable(std::string_view key, std::string_view kind) const {
    const auto alphabet = ngramAlphabets().find(key);
    if (alphabet == ngramAlphabets().end()) return nullptr;

    std::vector<fs::path> candidates{resources_ / (std::string(key) + "." + std::string(kind) + ".bin")};
    if (kind == "ngram" && userFolder_) {
        const std::string version = std::to_string(CharacterNGramTable::formatVersion);
        const fs::path user = *userFolder_ / (std::string(key) + ".ngram.v" + version + ".bin");
        std::error_code error;
        if (fs::exists(user, error)) candidates.push_back(user);
    }
    // The first candidate that parses wins. The built-in file comes first, so a user's table
    // counts only when the built-in one cannot be read or is rejected by parse.
    for (const auto& candidate : candidates) {
        const auto bytes = AtomicFile::read(candidate);
        if (!bytes) continue;
        if (auto parsed = CharacterNGramTable::parse(*bytes, alphabet->second)) {
            logger().debug("ngram: loaded table for {} from {}", key, candidate.filename().string());
            return std::make_shared<const CharacterNGramTable>(std::move(*parsed));
        }
    }
    logger().debug("ngram: no table for {}, using heuristics", key);
    return nullptr;
}

}  // namespace tessora
