#pragma once

#include "platform/SpellChecker.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The spell checker over Hunspell. Its languages are the NAME.aff/NAME.dic pairs in one
// folder (Debian's hunspell-* packages put them in /usr/share/hunspell). Each dictionary
// is loaded once, lazily, by the first check in its language; two threads asking at once
// wait for one load. Checks of one dictionary are serialised by its own mutex (a Hunspell
// object is not safe to share between threads), checks of different ones are not.
// Dictionaries in an 8-bit encoding (their .aff SET line, KOI8-R for instance) get their
// words converted with ICU; a word the encoding cannot hold is misspelled.
class HunspellSpellChecker : public SpellChecker {
public:
    static constexpr const char* systemDictionaryFolder = "/usr/share/hunspell";

    explicit HunspellSpellChecker(std::filesystem::path dictionaryFolder = systemDictionaryFolder);
    ~HunspellSpellChecker() override;
    HunspellSpellChecker(const HunspellSpellChecker&) = delete;
    HunspellSpellChecker& operator=(const HunspellSpellChecker&) = delete;

    // Sorted by name.
    std::vector<std::string> availableLanguages() const override;
    std::optional<Range> firstMisspelledWord(std::string_view text, std::string_view language) const override;

    // The words of a text, in order, as the checker splits it: runs of letters, marks and
    // digits, joined by a single "-", "'" or "’" standing between two such characters.
    // Runs without a letter (numbers) are left out.
    static std::vector<Range> words(std::string_view text);
    // The entry of available that a language names: an exact match, else the first entry
    // whose lower-cased form, with "-" read as "_", equals the lower-cased language or
    // begins with it followed by "_". None for an empty language.
    static std::optional<std::string> resolveLanguage(std::string_view language,
                                                      const std::vector<std::string>& available);

    const std::filesystem::path& dictionaryFolder() const { return folder_; }

private:
    class Dictionary;
    std::shared_ptr<Dictionary> dictionary(const std::string& name) const;

    std::filesystem::path folder_;
    mutable std::mutex mutex_;  // guards dictionaries_, never held while one loads
    mutable std::map<std::string, std::shared_ptr<Dictionary>, std::less<>> dictionaries_;
};

}  // namespace tessora
