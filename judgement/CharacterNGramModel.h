#pragma once

#include "judgement/CharacterNGramTable.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace tessora {

// The languages that have tables, two-letter key → alphabet in index order:
// "en" → a–z (26), "ru" → а–я with ё after е (33), "uk" → а–я with ґ є і ї and without
// ё ъ ы э (33).
const std::map<std::string, std::string, std::less<>>& ngramAlphabets();

// Character trigram tables per language, loaded on first use from table
// files and kept for the life of the object; absent tables are remembered too. Safe to
// use from any thread: one mutex guards the two caches and is never held while a file is
// read or parsed (two threads missing the same key may both load it; the later store
// wins, and the values are equal).
//
// A table is handed out as a shared pointer to an immutable value; a null pointer means
// there is no table.
class CharacterNGramModel {
public:
    using Table = std::shared_ptr<const CharacterNGramTable>;

    // resources: the built-in tables (L.ngram.bin, L.rich.ngram.bin). userFolder: the
    // folder of the user's ordinary tables (L.ngram.v1.bin), none when there is no such
    // folder. Neither folder is created.
    CharacterNGramModel(std::filesystem::path resources, std::optional<std::filesystem::path> userFolder);

    // The ordinary table of the language (its key: first two characters, lower-cased).
    Table table(std::string_view language);
    // The rich table, else the ordinary one; the outcome is what richTable keeps.
    Table richTable(std::string_view language);

    // Tries the candidates of a kind ("ngram" or "rich.ngram") in order; no caching.
    Table loadTable(std::string_view key, std::string_view kind) const;

    const std::filesystem::path& resources() const { return resources_; }
    const std::optional<std::filesystem::path>& userFolder() const { return userFolder_; }

private:
    using Cache = std::map<std::string, Table, std::less<>>;
    Table cached(Cache& cache, const std::string& key, bool rich);

    std::filesystem::path resources_;
    std::optional<std::filesystem::path> userFolder_;
    std::mutex lock_;
    Cache cache_;
    Cache richCache_;
};

}  // namespace tessora
