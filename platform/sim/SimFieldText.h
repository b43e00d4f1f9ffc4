#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

// The UTF-8 text of a field and where each of its characters (grapheme clusters) starts,
// kept across edits: segmenting the whole text on every key would make typing slow down
// with its length. Starts are found afresh only around an edit. Those before the last edit
// are counted from the start of the text and those after it from the end, which an edit
// before them leaves alone, so an edit moves only the starts between it and the last one.
class SimFieldText {
public:
    const std::string& text() const { return text_; }
    std::size_t length() const { return head_.size() + tail_.size() - 1; }
    // The characters [from, to).
    std::string_view slice(std::size_t from, std::size_t to) const;

    // Replaces the characters [from, to) and returns how many characters there are up to
    // the end of the replacement, counting the one it ends in: a combining mark joins the
    // character before it.
    std::size_t replace(std::size_t from, std::size_t to, std::string_view with);

private:
    // Byte offset where the character starts; the text's size for length().
    std::size_t start(std::size_t character) const;
    void moveGap(std::size_t character);
    // Whether a start found at offset after an edit ending at changedEnd is one of the old
    // starts after the edit, from which on they all still hold; drops the old ones it passed.
    bool meetsOldStarts(std::size_t offset, std::size_t changedEnd);

    std::string text_;
    // The starts of the characters before the gap, as byte offsets.
    std::vector<std::size_t> head_;
    // The starts from the gap on, then the text's size, as bytes before the end of the
    // text, last first.
    std::vector<std::size_t> tail_{0};
};

}  // namespace tessora
