#include "capture/WordBoundary.h"

#include "platform/KeyCodes.h"
#include "support/GraphemeCursor.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tessora {

namespace {
constexpr std::array<std::string_view, 5> boundaryCharacters{" ", "!", "?", ")", "\u2026"};
}  // namespace

bool WordBoundary::isBoundaryCharacter(std::string_view character) {
    return std::find(boundaryCharacters.begin(), boundaryCharacters.end(), character) != boundaryCharacters.end();
}

std::optional<WordBoundary> WordBoundary::detect(const KeyboardEvent& event,
                                                 const std::optional<std::string>& typed) {
    if (event.keyCode == KeyCode::keypadEnter || event.keyCode == KeyCode::returnKey) {
        return submit(event.keyCode, event.flags & EventFlag::modifiers);
    }
    if (event.flags & EventFlag::shortcuts) return std::nullopt;
    if (!typed || !isBoundaryCharacter(*typed)) return std::nullopt;
    return typedCharacter(*typed, event.keyCode, event.flags & EventFlag::characterLevels);
}

WordBoundary WordBoundary::typedIn(std::optional<std::string> character) const {
    if (!typedByKey_ || !character) return *this;
    return typedCharacter(std::move(*character), keyCode_, modifiers_);
}

std::vector<SyntheticStep> WordBoundary::syntheticSteps() const {
    if (kind_ == Kind::submit) return {SyntheticStep::press(keyCode_, modifiers_)};
    std::vector<SyntheticStep> steps;
    GraphemeCursor cursor(text_);
    while (const auto character = cursor.next()) steps.push_back(SyntheticStep::character(std::string(*character)));
    return steps;
}

}  // namespace tessora
