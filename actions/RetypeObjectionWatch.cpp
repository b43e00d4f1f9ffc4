#include "actions/RetypeObjectionWatch.h"

#include "support/Unicode.h"

#include <algorithm>
#include <utility>

namespace tessora {

void RetypeObjectionWatch::watch(RecentAutoSwitch fix, std::size_t fixLength) {
    recent_ = std::move(fix);
    phase_ = Phase::erasing;
    standing_ = fixLength;
}

void RetypeObjectionWatch::note(UserInput input) {
    switch (input) {
        case UserInput::erase: erased(1); return;
        case UserInput::eraseWord: erased(standing_); return;
        case UserInput::layoutSwitch: return;
        case UserInput::typing:
            // Typing on after the fix is going on with the text; typing after erasing it
            // is the word typed again, which takenBackBy reads once it is finished.
            if (phase_ == Phase::erasing) stop();
            return;
        case UserInput::elsewhere: stop(); return;
    }
}

void RetypeObjectionWatch::erased(std::size_t characters) {
    if (phase_ != Phase::erasing) return;
    standing_ -= std::min(characters, standing_);
    if (standing_ == 0) phase_ = Phase::retyping;
}

std::optional<RecentAutoSwitch> RetypeObjectionWatch::takenBackBy(std::string_view word, double now) {
    const bool takesBack = isRetypeOf(word, now);
    stop();
    if (!takesBack) return std::nullopt;
    return std::exchange(recent_, std::nullopt);
}

bool RetypeObjectionWatch::isRetypeOf(std::string_view word, double now) const {
    return phase_ == Phase::retyping && recent_ && now - recent_->at <= window &&
           Unicode::toLower(word) == Unicode::toLower(recent_->original);
}

}  // namespace tessora
