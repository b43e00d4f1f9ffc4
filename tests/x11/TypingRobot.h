#pragma once

#include "tests/x11/TestTypist.h"

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

namespace tessora {
class XkbLayout;
}

namespace tessora::test {

// A person typing on the server's keyboard at a pace of their own: each character with the
// key (and Shift) that types it on the layout they believe is active, a line break with
// Return, and between keys a pause drawn from the range. Seeded, so that a run repeats.
class TypingRobot {
public:
    TypingRobot(TestTypist& typist, int fastestMs, int slowestMs, unsigned int seed = 1);

    // False, having typed what came before, at a character the layout has no key for.
    bool type(std::string_view text, const XkbLayout& keys);
    // Keys held in order and let go in reverse: Alt+Shift, Control+E, a lone Alt.
    void chord(const std::vector<std::uint16_t>& keys);

private:
    void pause();

    TestTypist& typist_;
    std::mt19937 random_;
    std::uniform_int_distribution<int> pace_;
};

}  // namespace tessora::test
