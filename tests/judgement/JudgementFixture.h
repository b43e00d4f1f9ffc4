#pragma once

#include "judgement/CharacterNGramModel.h"
#include "judgement/LearnedDictionary.h"
#include "judgement/WordLanguageScorer.h"
#include "support/AtomicFile.h"
#include "tests/layouts/SimLayoutsFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include "FakeSpellChecker.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tessora {

// Simulated layouts and a scorer over a spell checker that accepts only what a test tells
// it, tables only where a test puts them, and an empty learned dictionary in memory.
class JudgementFixture : public SimLayoutsFixture {
protected:
    // Call before anything asks for the language's tables: the model keeps what it found.
    void putTable(const std::string& fileName, const std::string& bytes) {
        ASSERT_TRUE(AtomicFile::write(tables / fileName, bytes));
    }

    test::TemporaryDirectory folder;
    std::filesystem::path tables = folder / "resources";
    CharacterNGramModel model{tables, std::nullopt};
    test::FakeSpellChecker spelling;
    LearnedDictionary learned{LearnedDictionary::Collaborators{}};
    WordLanguageScorer scorer{spelling, model, learned};
};

}  // namespace tessora
