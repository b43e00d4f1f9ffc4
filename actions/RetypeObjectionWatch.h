#pragma once

#include "actions/RecentAutoSwitch.h"
#include "actions/UserInput.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace tessora {

// Tells whether the user takes back the last automatic switch by hand: erases the fixed
// word and types it again as it was, in the same field, at once. Only erasing and a switch
// of the layout by hand (to type the word as it was) may come between the fix and the word
// typed again; anything else, a word typed after the fix included, is going on with the text.
class RetypeObjectionWatch {
public:
    static constexpr double window = 30.0;

    // The switch has typed a word and its boundary, this many characters, before the caret.
    void watch(RecentAutoSwitch fix, std::size_t fixLength);
    void note(UserInput input);
    // The switch the word finished now takes back, consumed; none when it takes back
    // nothing, and then no later word does either.
    std::optional<RecentAutoSwitch> takenBackBy(std::string_view word, double now);
    // The switch was taken back some other way, or the program edited the text since.
    void stop() { phase_ = Phase::over; }

    // The last switch, until a word typed again takes it back or the next switch replaces it.
    const std::optional<RecentAutoSwitch>& recent() const { return recent_; }

private:
    enum class Phase { over, erasing, retyping };

    void erased(std::size_t characters);
    bool isRetypeOf(std::string_view word, double now) const;

    std::optional<RecentAutoSwitch> recent_;
    Phase phase_ = Phase::over;
    std::size_t standing_ = 0;  // characters of the fix still before the caret
};

}  // namespace tessora
