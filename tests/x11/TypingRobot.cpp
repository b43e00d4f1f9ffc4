/*
 * Turns text and chords into timed key strokes on a typist it borrows, which must outlive it.
 * Every pause comes from the one seeded generator, so the same calls in the same order give the
 * same pauses.
 */
#include "tests/x11/TypingRobot.h"

#include "platform/KeyCodes.h"
#include "platform/xkb/XkbLayout.h"
#include "support/GraphemeCursor.h"

#include <chrono>
#include <string>
#include <thread>

namespace tessora::test {

// Both bounds can be drawn, and fastestMs must not exceed slowestMs.
TypingRobot::TypingRobot(TestTypist& typist, int fastestMs, int slowestMs, unsigned int seed)
    : typist_(typist), random_(seed), pace_(fastestMs, slowestMs) {}

void TypingRobot::pause() { std::this_thread::sleep_for(std::chrono::milliseconds(pace_(random_))); }

bool TypingRobot::type(std::string_view text, const XkbLayout& keys) {
    GraphemeCursor cursor(text);
    while (const auto character = cursor.next()) {
        if (*character == "\n") {
            typist_.tap(KeyCode::enter);
            pause();
            continue;
        }
        const auto stroke = keys.keyFor(std::string(*character));
        // Checked before Shift goes down, so an early return leaves no key held.
        if (!stroke) return false;
        const bool shifted = (stroke->flags & EventFlag::shift) != 0;
        if (shifted) typist_.press(KeyCode::leftShift);
        typist_.tap(stroke->keyCode);
        if (shifted) typist_.release(KeyCode::leftShift);
        pause();
    }
    return true;
}

void TypingRobot::chord(const std::vector<std::uint16_t>& keys) {
    for (const auto key : keys) {
        typist_.press(key);
        pause();
    }
    // The releases follow each other without a pause; one pause comes after the last.
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) typist_.release(*key);
    pause();
}

}  // namespace tessora::test
