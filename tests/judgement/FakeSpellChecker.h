#pragma once

#include "judgement/HunspellSpellChecker.h"
#include "platform/SpellChecker.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tessora::test {

// Splits a text into words as the Hunspell checker does and accepts exactly the words it
// was told, per language name; remembers every check.
class FakeSpellChecker : public SpellChecker {
public:
    explicit FakeSpellChecker(std::vector<std::string> languages = {"en_US", "ru_RU"})
        : languages_(std::move(languages)) {}

    void accept(const std::string& language, std::initializer_list<std::string> words) {
        std::lock_guard guard(mutex_);
        accepted_[language].insert(words);
    }

    std::vector<std::string> availableLanguages() const override { return languages_; }

    // The first word not accepted in exactly this language.
    std::optional<Range> firstMisspelledWord(std::string_view text, std::string_view language) const override {
        std::lock_guard guard(mutex_);
        checks_.emplace_back(text, language);
        const auto found = accepted_.find(std::string(language));
        for (const Range& word : HunspellSpellChecker::words(text)) {
            const std::string spelled(text.substr(word.location, word.length));
            if (found == accepted_.end() || !found->second.contains(spelled)) return word;
        }
        return std::nullopt;
    }

    // (text, language) of every check, in order.
    std::vector<std::pair<std::string, std::string>> checks() const {
        std::lock_guard guard(mutex_);
        return checks_;
    }
    bool wasAsked(const std::string& text) const {
        for (const auto& check : checks()) {
            if (check.first == text) return true;
        }
        return false;
    }

private:
    std::vector<std::string> languages_;
    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::string>> accepted_;
    mutable std::vector<std::pair<std::string, std::string>> checks_;
};

}  // namespace tessora::test
