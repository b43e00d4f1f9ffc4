#include "capture/TypedRun.h"

#include <algorithm>

namespace tessora {

void TypedRun::add(std::string text, std::string spacing, std::uint64_t finishedAt) {
    if (words_.size() == capacity) words_.erase(words_.begin());
    words_.push_back(Word{std::move(text), std::move(spacing), finishedAt});
}

std::span<const TypedRun::Word> TypedRun::wordsAt(std::uint64_t now) const {
    // A pause ends the run: only the words after the last long silence count.
    const auto recent = std::find_if(words_.rbegin(), words_.rend(), [now](const Word& word) {
        return now > word.finishedAt && now - word.finishedAt > windowNanoseconds;
    });
    return {recent.base(), words_.end()};
}

}  // namespace tessora
