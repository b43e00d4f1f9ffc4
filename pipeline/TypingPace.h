#pragma once

#include <cstdint>
#include <optional>

namespace tessora {

// Tells keys a machine types from a person's by the time between them. A barcode scanner,
// a password manager's auto-type or a remote desktop catching up sends keys 0 to 5 ms apart;
// no hand presses five keys in a row each within 10 ms of the one before (a quick typist
// leaves 50 ms or more between keys, and a roll of two or three keys is over by the fourth).
// A burst then lasts until a pause of 50 ms: a machine's stream may stutter for a moment,
// and a person's next key after it rarely comes sooner.
class TypingPace {
public:
    static constexpr std::uint64_t machineGapNanoseconds = 10'000'000;
    static constexpr int machineGapsToBurst = 4;
    static constexpr std::uint64_t pauseEndingBurstNanoseconds = 50'000'000;

    // Every key-down of the user's, as it arrives.
    void noteKeyDown(std::uint64_t timestamp);
    bool isBurst() const { return isBurst_; }

private:
    std::optional<std::uint64_t> lastKeyDown_;
    int machineGaps_ = 0;
    bool isBurst_ = false;
};

}  // namespace tessora
