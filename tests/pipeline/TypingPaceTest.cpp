/*
 * Feeds TypingPace a series of key-down times and checks whether it takes them for a burst. A case
 * lists the gaps between keys, so four gaps stand for five keys.
 */
#include "pipeline/TypingPace.h"

#include <gtest/gtest.h>

#include <vector>

namespace tessora {
namespace {

struct PaceCase {
    const char* name;
    std::vector<double> gapsMs;  // between the key-downs, after a first one
    bool burst;
};

// In the rolls, each gap of 120 ms breaks the run, which never gets past three keys. Once a burst
// is on, gaps of 30 and 40 ms no longer break it, but 50 ms does.
const PaceCase paceCases[] = {
    {"four keys a millisecond apart are not yet a burst", {1, 1, 1}, false},
    {"five are", {1, 1, 1, 1}, true},
    {"five keys at once are", {0, 0, 0, 0}, true},
    {"keys 20 ms apart are a person's", {20, 20, 20, 20, 20, 20, 20, 20}, false},
    {"rolls of three keys amid typing are a person's", {120, 5, 5, 120, 5, 5, 120, 9, 9, 150}, false},
    {"a burst that stutters goes on", {1, 1, 1, 1, 30, 1, 40}, true},
    {"a pause of 50 ms ends it", {1, 1, 1, 1, 50}, false},
    {"and the keys after are read afresh", {1, 1, 1, 1, 50, 1, 1, 1}, false},
};

TEST(TypingPace, FiveKeysEachWithin10MsOfTheOneBeforeStartABurstThatAPauseEnds) {
    for (const auto& c : paceCases) {
        SCOPED_TRACE(c.name);
        TypingPace pace;
        std::uint64_t now = 1'000'000'000;
        pace.noteKeyDown(now);
        for (const double gap : c.gapsMs) {
            // The times are in nanoseconds, so a gap of 20 ms adds 20'000'000.
            now += static_cast<std::uint64_t>(gap * 1'000'000);
            pace.noteKeyDown(now);
        }
        EXPECT_EQ(pace.isBurst(), c.burst);
    }
}

}  // namespace
}  // namespace tessora
