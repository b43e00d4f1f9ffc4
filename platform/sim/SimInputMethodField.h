#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tessora {

class MainQueue;
class SimTextField;

// How an application takes the input method's edits, as measured on real desktops.
struct SimInputMethodQuirks {
    enum class Unit { codePoints, bytes };

    // Terminals such as foot report none, and then drop every delete.
    bool reportsSurroundingText = true;
    // Qt behind KWin's own text input counted a delete's length in UTF-8 bytes.
    Unit deleteUnit = Unit::codePoints;
    // GNOME Shell passes on the requests that come together as one batch, of which the
    // application kept one delete and the last commit.
    bool keepsOneDeleteAndLastCommit = false;

    bool operator==(const SimInputMethodQuirks&) const = default;
};

// The text around the caret as the application reports it, in code points.
struct SimSurroundingText {
    std::string text;
    std::size_t cursor = 0;
    std::size_t anchor = 0;

    bool operator==(const SimSurroundingText&) const = default;
};

// An application's text field that an input method edits by requests, as fcitx5 does:
// delete text around the caret, commit text at it. Requests reach the application on a
// later turn of the main queue, those of one turn together as one batch, as they come
// from another process. A commit replaces the selection.
class SimInputMethodField {
public:
    // Both must outlive the field.
    SimInputMethodField(SimTextField& field, SimInputMethodQuirks quirks, MainQueue& queue)
        : field_(field), quirks_(quirks), queue_(queue) {}

    const SimInputMethodQuirks& quirks() const { return quirks_; }
    // None where the application reports none.
    std::optional<SimSurroundingText> surroundingText() const;
    // Deletes length units starting offset code points (or bytes) from the caret, a
    // negative offset before it.
    void deleteSurroundingText(int offset, std::size_t length);
    void commitString(std::string text);

private:
    struct Request {
        bool isDelete = false;
        int offset = 0;
        std::size_t length = 0;
        std::string text{};
    };

    void enqueue(Request request);
    void applyBatch();
    void apply(const Request& request);
    void applyDelete(int offset, std::size_t length);
    // The byte that many units away from the caret, kept within the text.
    std::size_t byteFromCaret(int units) const;

    SimTextField& field_;
    SimInputMethodQuirks quirks_;
    MainQueue& queue_;
    std::vector<Request> batch_;
};

}  // namespace tessora
