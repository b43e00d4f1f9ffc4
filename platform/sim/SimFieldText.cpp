#include "platform/sim/SimFieldText.h"

#include "support/GraphemeCursor.h"

#include <algorithm>

namespace tessora {

std::string_view SimFieldText::slice(std::size_t from, std::size_t to) const {
    return std::string_view(text_).substr(start(from), start(to) - start(from));
}

// Starts before the edit keep their place, but the one where it begins may go: a combining
// mark joins the character before. So starts are found afresh from the character before,
// until one of them is one of the old starts after the edit.
std::size_t SimFieldText::replace(std::size_t from, std::size_t to, std::string_view with) {
    const std::size_t restart = from > 0 ? from - 1 : 0;
    moveGap(restart);
    std::size_t offset = start(restart);
    const std::size_t changedStart = start(from);
    text_.replace(changedStart, start(to) - changedStart, with);
    tail_.resize(tail_.size() - (to - restart));  // the replaced characters and the one before
    const std::size_t changedEnd = changedStart + with.size();

    GraphemeCursor cursor(std::string_view(text_).substr(offset));
    // The end of the text is always met, so the cursor never runs out first.
    while (!meetsOldStarts(offset, changedEnd)) {
        head_.push_back(offset);
        offset += cursor.next()->size();
    }
    return static_cast<std::size_t>(std::ranges::lower_bound(head_, changedEnd) - head_.begin());
}

std::size_t SimFieldText::start(std::size_t character) const {
    if (character < head_.size()) return head_[character];
    return text_.size() - tail_[length() - character];
}

void SimFieldText::moveGap(std::size_t character) {
    while (head_.size() > character) {
        tail_.push_back(text_.size() - head_.back());
        head_.pop_back();
    }
    while (head_.size() < character) {
        head_.push_back(text_.size() - tail_.back());
        tail_.pop_back();
    }
}

bool SimFieldText::meetsOldStarts(std::size_t offset, std::size_t changedEnd) {
    if (offset < changedEnd) return false;
    const std::size_t fromEnd = text_.size() - offset;
    while (tail_.back() > fromEnd) tail_.pop_back();
    return tail_.back() == fromEnd;
}

}  // namespace tessora
