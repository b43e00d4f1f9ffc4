#include "capture/WordBoundary.h"

#include "platform/KeyCodes.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tessora {

namespace {
// Beside the ends of words, the US keys that type sentence punctuation and quotes on the
// Russian layout: a word typed on the wrong layout ends there (Gjvyb^ is Помни:).
constexpr std::array<std::string_view, 10> boundaryCharacters{" ", "!", "?", ")", "\u2026",
                                                              "/", "^", "$", "&", "@"};
constexpr std::array<std::string_view, 4> sentenceMarks{"!", "?", ")", "\u2026"};
}  // namespace

bool WordBoundary::endsSentence() const {
    return kind_ == Kind::character &&
           std::find(sentenceMarks.begin(), sentenceMarks.end(), text_) != sentenceMarks.end();
}

bool WordBoundary::isBoundaryCharacter(std::string_view character) {
    return std::find(boundaryCharacters.begin(), boundaryCharacters.end(), character) != boundaryCharacters.end();
}

std::optional<WordBoundary> WordBoundary::detect(const KeyboardEvent& event,
                                                 const std::optional<std::string>& typed) {
    if (event.keyCode == KeyCode::keypadEnter || event.keyCode == KeyCode::enter) {
        return submit(event.keyCode, event.flags & EventFlag::modifiers);
    }
    if (event.flags & EventFlag::shortcuts) return std::nullopt;
    if (!typed || !isBoundaryCharacter(*typed)) return std::nullopt;
    return typedCharacter(*typed, event.keyCode, event.flags & EventFlag::characterLevels);
}

WordBoundary WordBoundary::typedIn(std::optional<std::string> character) const {
    if (!typedByKey_ || !character) return *this;
    // The new character need not be a boundary character itself: "^" may become ":", which detect
    // would not accept.
    return typedCharacter(std::move(*character), keyCode_, modifiers_);
}

std::optional<EditKey> WordBoundary::pressedKey() const {
    if (kind_ != Kind::submit) return std::nullopt;
    return EditKey{keyCode_, modifiers_};
}

}  // namespace tessora
