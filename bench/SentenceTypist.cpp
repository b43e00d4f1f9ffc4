/*
 * Types sentences key by key into a simulated program and returns what the field then holds. Each
 * call to type first resets the desktop, then feeds the characters through typeKey, which compares
 * the remembered switch before and after the key. One lost switch sets objected_, and the next
 * call acts on it by building a new program.
 */
#include "SentenceTypist.h"

#include "actions/AutomaticEdits.h"
#include "cli/LayoutChoice.h"
#include "support/Unicode.h"
#include "testing/SimulatedTessora.h"

#include <algorithm>

namespace tessora {

namespace {

constexpr double pauseBetweenSentences = AutomaticEdits::retypeObjectionWindow + 1;

std::unique_ptr<SimulatedTessora> freshProgram(const std::vector<std::string>& layouts) {
    return std::make_unique<SimulatedTessora>(SimulatedTessora::Options{.layouts = layouts});
}

}  // namespace

SentenceTypist::SentenceTypist(std::vector<std::string> layouts)
    : layouts_(std::move(layouts)), tessora_(freshProgram(layouts_)) {}

SentenceTypist::~SentenceTypist() = default;

bool SentenceTypist::canType(std::string_view sentence, std::string_view keysLayout) const {
    // True for an empty sentence; the space that type appends is not checked here.
    return std::ranges::all_of(Unicode::graphemes(sentence), [&](const std::string& character) {
        return tessora_->desktop.keyCodeFor(character, keysLayout).has_value();
    });
}

std::string SentenceTypist::type(std::string_view sentence, std::string_view keysLayout, std::string_view startLayout) {
    startAfresh(startLayout);
    for (const std::string& character : Unicode::graphemes(std::string(sentence) + ' ')) {
        if (!typeKey(character, keysLayout)) objected_ = true;
    }
    SimDesktop& desktop = tessora_->desktop;
    // Lets work still pending after the last key finish before the field is read.
    desktop.time().runUntilIdle();
    return desktop.field().text();
}

void SentenceTypist::startAfresh(std::string_view startLayout) {
    if (objected_) tessora_ = freshProgram(layouts_);
    objected_ = false;
    // Taken only after the possible replacement above, which destroys the old desktop.
    SimDesktop& desktop = tessora_->desktop;
    desktop.time().advance(pauseBetweenSentences);
    desktop.click();
    desktop.field().setText({});
    desktop.forgetEvents();
    SimInputSources& sources = desktop.inputSources();
    // A start layout that is not found leaves the current one in place.
    if (const auto start = sources.find(LayoutChoice::idOf(std::string(startLayout)))) sources.makeCurrent(*start);
    desktop.time().runReady();
}

// An objection is the one thing that forgets the last switch.
bool SentenceTypist::typeKey(const std::string& character, std::string_view keysLayout) {
    // Must refer to the program's own state, not a copy: the return reads it after the key, while
    // switched keeps the answer from before.
    const auto& lastSwitch = tessora_->core.automaticEdits().recentAutoSwitch();
    const bool switched = lastSwitch.has_value();
    tessora_->desktop.typeKeys(character, keysLayout);
    tessora_->desktop.time().advance(keyInterval);
    return !switched || lastSwitch.has_value();
}

}  // namespace tessora
