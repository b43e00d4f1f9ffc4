#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessora {

// The words finished just before the one being typed: in the same field and layout, with
// only white space between them and nothing since that could have moved the caret. What
// a correction may read as the word's context, and take along when the word moves to
// another layout. Holds the last few words only.
class TypedRun {
public:
    struct Word {
        std::string text;     // as typed, with the punctuation typed after it
        std::string spacing;  // the spaces typed after it
        std::uint64_t finishedAt = 0;  // nanoseconds, monotonic: when the space after it was typed
    };

    static constexpr std::size_t capacity = 3;
    // A word older than this, counted back from the one being finished, is out of the run.
    static constexpr std::uint64_t windowNanoseconds = 10'000'000'000;

    void add(std::string text, std::string spacing, std::uint64_t finishedAt);
    void clear() { words_.clear(); }

    // Oldest first; the run as it stands at the given moment.
    std::span<const Word> wordsAt(std::uint64_t now) const;

private:
    std::vector<Word> words_;
};

}  // namespace tessora
