#pragma once

#include "platform/KeyboardEvent.h"
#include "platform/TextEditor.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tessora {

// What finished a word: one typed boundary character (space ! ? ) …) with the key and
// levels that typed it, or Return or keypad Enter with its modifiers.
class WordBoundary {
public:
    enum class Kind { character, submit };

    static WordBoundary character(std::string text) { return WordBoundary(Kind::character, std::move(text), 0, 0); }
    static WordBoundary typedCharacter(std::string text, std::uint16_t keyCode, std::uint64_t levels) {
        WordBoundary boundary(Kind::character, std::move(text), keyCode, levels);
        boundary.typedByKey_ = true;
        return boundary;
    }
    static WordBoundary submit(std::uint16_t keyCode, std::uint64_t modifiers) {
        return WordBoundary(Kind::submit, {}, keyCode, modifiers);
    }

    // The boundary a key-down stands for, given the character it types.
    static std::optional<WordBoundary> detect(const KeyboardEvent& event, const std::optional<std::string>& character);
    static bool isBoundaryCharacter(std::string_view character);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    std::uint16_t keyCode() const { return keyCode_; }
    std::uint64_t modifiers() const { return modifiers_; }
    // One of ! ? ) …, which end a sentence or a clause where they stand; not a space, nor
    // a symbol that may join words (and/or, R&D, me@home).
    bool endsSentence() const;
    // A character typed by a key, whose key code and levels are then known.
    bool typedByKey() const { return typedByKey_; }

    // The same key typed in another layout, when that layout types a character there: what
    // the user meant on a word typed on the wrong layout.
    WordBoundary typedIn(std::optional<std::string> character) const;
    // Typed again after an erased word, a boundary character is inserted with the text
    // (text()); Return or Enter is this key pressed after it.
    std::optional<EditKey> pressedKey() const;

    bool operator==(const WordBoundary&) const = default;

private:
    WordBoundary(Kind kind, std::string text, std::uint16_t keyCode, std::uint64_t modifiers)
        : kind_(kind), text_(std::move(text)), keyCode_(keyCode), modifiers_(modifiers) {}

    Kind kind_;
    std::string text_;
    std::uint16_t keyCode_;
    std::uint64_t modifiers_;
    bool typedByKey_ = false;
};

}  // namespace tessora
