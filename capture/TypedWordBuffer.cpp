#include "capture/TypedWordBuffer.h"

#include "platform/KeyCodes.h"
#include "platform/KeyboardEvent.h"
#include "support/GraphemeCursor.h"
#include "support/Logger.h"
#include "support/Unicode.h"

#include <algorithm>
#include <array>

namespace tessora {

namespace {

constexpr std::array<std::uint16_t, 10> nonTextKeyCodes{
    KeyCode::enter, KeyCode::forwardDelete, KeyCode::home,  KeyCode::end,   KeyCode::pageUp,
    KeyCode::pageDown,  KeyCode::left,          KeyCode::right, KeyCode::up,    KeyCode::down};

constexpr std::u32string_view separatorPunctuation = U"!?()«»…/\\|@&#$%^*+=";

bool isSeparatorScalar(char32_t scalar) {
    return Unicode::isWhiteSpace(scalar) || separatorPunctuation.find(scalar) != std::u32string_view::npos;
}

bool isSeparatorCharacter(std::string_view character) {
    const std::u32string scalars = Unicode::scalars(character);
    if (scalars.size() == 1) return isSeparatorScalar(scalars.front());
    // A cluster of several scalars (CR LF) separates when each of them is white space.
    return std::all_of(scalars.begin(), scalars.end(), Unicode::isWhiteSpace);
}

// The text must not be empty; both callers check.
void removeLastCharacter(std::string& text) { text.erase(text.size() - Unicode::lastGrapheme(text).size()); }

bool isWhiteSpaceText(std::string_view text) {
    const std::u32string scalars = Unicode::scalars(text);
    return std::all_of(scalars.begin(), scalars.end(), Unicode::isWhiteSpace);
}

bool isSlashes(std::string_view text) {
    return !text.empty() && text.find_first_not_of("/\\") == std::string_view::npos;
}

bool isToken(std::string_view word) {
    return word.find_first_of("/\\") != std::string_view::npos || word.find("::") != std::string_view::npos;
}

}  // namespace

bool TypedWordBuffer::isSeparator(std::string_view text) {
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        if (!isSeparatorCharacter(*character)) return false;
    }
    return true;
}

bool TypedWordBuffer::readsText(const KeyboardEvent& event) {
    return (event.flags & EventFlag::shortcuts) == 0 &&
           std::find(nonTextKeyCodes.begin(), nonTextKeyCodes.end(), event.keyCode) == nonTextKeyCodes.end();
}

void TypedWordBuffer::handle(const KeyboardEvent& event, EventType type, const std::optional<std::string>& character) {
    if (event.marker == syntheticMarker) return;
    if (event.targetPid != lastTargetPid_) {
        reset(fmt::format("pid change ({} → {})", lastTargetPid_, event.targetPid));
        lastTargetPid_ = event.targetPid;
    }
    if (type != EventType::keyDown) {
        reset(fmt::format("non-keyDown event: {}", eventTypeName(type)));
        return;
    }
    if (event.flags & EventFlag::shortcuts) {
        reset("shortcut keystroke");
        pendingReset_ = false;
        return;
    }
    if (event.keyCode == KeyCode::backspace) {
        handleBackspace();
        return;
    }
    if (!readsText(event) || !character || character->empty()) {
        reset("no valid text");
        return;
    }
    append(*character, event.timestamp);
}

void TypedWordBuffer::handleBackspace() {
    if (!finishedSuffix_.empty()) {
        removeLastCharacter(finishedSuffix_);
        // With the last separator gone the word is open again: "word", space, backspace, "s" gives
        // "words".
        if (finishedSuffix_.empty()) pendingReset_ = false;
    } else if (buffer_.empty()) {
        logger().debug("typedBuffer: backspace pressed on empty buffer");
        // The deletion may reach into what stands before the word, so neither the run nor the
        // opening can be relied on any more.
        run_.clear();
        opening_.clear();
    } else {
        pendingReset_ = false;
        convertedByHand_ = false;
        removeLastCharacter(buffer_);
    }
}

bool TypedWordBuffer::slashesPending() const {
    return pendingReset_ && !buffer_.empty() && !convertedByHand_ && isSlashes(finishedSuffix_);
}

bool TypedWordBuffer::inToken() const { return !pendingReset_ && isToken(buffer_); }

bool TypedWordBuffer::separatorGoesOn(std::string_view text) const {
    if (!isSeparator(text) || isWhiteSpaceText(text)) return false;
    const bool afterWord = !pendingReset_ && !buffer_.empty();
    return (afterWord && isSlashes(text)) || slashesPending() || inToken();
}

std::optional<WordBoundary> TypedWordBuffer::boundaryOf(const KeyboardEvent& event,
                                                        const std::optional<std::string>& character) const {
    if (readsText(event) && character && separatorGoesOn(*character)) return std::nullopt;
    return WordBoundary::detect(event, character);
}

void TypedWordBuffer::append(const std::string& text, std::uint64_t at) {
    if (slashesPending() && !isWhiteSpaceText(text) && !isSlashes(text)) {
        // The slashes were no full stop: the token goes on.
        buffer_ += finishedSuffix_;
        finishedSuffix_.clear();
        pendingReset_ = false;
    }
    if (isSeparator(text) && !(inToken() && !isWhiteSpaceText(text))) {
        if (finishedSuffix_.empty()) wordEndedAt_ = at;
        finishedSuffix_ += text;
        pendingReset_ = true;
        return;
    }
    if (pendingReset_) {
        startNextWord();
        pendingReset_ = false;
    }
    if (passingOver_) return;
    convertedByHand_ = false;
    buffer_ += text;
}

void TypedWordBuffer::passOver(const KeyboardEvent& event, const std::optional<std::string>& character) {
    // Going through handle first keeps separators and resets working as usual; the letters are
    // dropped afterwards.
    handle(event, EventType::keyDown, character);
    if (buffer_.empty()) return;
    buffer_.clear();
    passingOver_ = true;
}

void TypedWordBuffer::apply(const Change& change) {
    // A replacement changes only the word: the separators, the opening and the run stay.
    if (change.replacement) {
        buffer_ = *change.replacement;
        convertedByHand_ = true;
        return;
    }
    reset(change.reason);
}

FinishedWord TypedWordBuffer::finishedAt(const WordBoundary& boundary, std::uint64_t now) const {
    const auto run = run_.wordsAt(now);
    const bool finished = slashesPending() || !(pendingReset_ || convertedByHand_);
    return FinishedWord{.word = finished ? std::optional{slashesPending() ? buffer_ + finishedSuffix_ : buffer_}
                                         : std::nullopt,
                        .textBefore = buffer_ + finishedSuffix_,
                        .opening = opening_,
                        .boundary = boundary,
                        .runBefore = {run.begin(), run.end()}};
}

void TypedWordBuffer::startNextWord() {
    // A tab may have moved to another field, and punctuation between words is read in one
    // layout or the other: only spaces keep the run going.
    const bool spaced = !finishedSuffix_.empty() && finishedSuffix_.find_first_not_of(' ') == std::string::npos;
    // A converted or kept-out word breaks the run rather than being skipped, since the words
    // before it would no longer be neighbours of the next.
    if (spaced && !buffer_.empty() && !convertedByHand_ && !keptOutOfRun_) {
        run_.add(buffer_, finishedSuffix_, wordEndedAt_);
    } else {
        run_.clear();
    }
    const std::size_t space = finishedSuffix_.find_last_of(" \t\r\n");
    // After "word! (" the suffix is "! (" and the opening "(". It is taken before forgetWord
    // clears the suffix, and stored after, since that clears opening_ too.
    std::string opening = space == std::string::npos ? finishedSuffix_ : finishedSuffix_.substr(space + 1);
    forgetWord("new word is starting after separator");
    opening_ = std::move(opening);
}

void TypedWordBuffer::keepOutOfRun() {
    run_.clear();
    // The flag outlives the clearing, so that startNextWord does not add the word under way.
    keptOutOfRun_ = true;
}

void TypedWordBuffer::reset(std::string_view reason) {
    run_.clear();
    forgetWord(reason);
}

void TypedWordBuffer::forgetWord(std::string_view reason) {
    finishedSuffix_.clear();
    convertedByHand_ = false;
    keptOutOfRun_ = false;
    passingOver_ = false;
    opening_.clear();
    if (buffer_.empty()) return;
    logger().debug("typedBuffer: reset ({})", reason);
    buffer_.clear();
}

}  // namespace tessora
