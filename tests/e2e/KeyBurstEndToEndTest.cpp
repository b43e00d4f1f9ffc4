// A machine typing into the field, as a barcode scanner, a password manager's auto-type or
// a remote desktop catching up does: every key arrives, in order, and none is fixed.
#include "testing/SimulatedTessora.h"

#include "layouts/SystemInputSourceProvider.h"
#include "platform/sim/SimTextField.h"
#include "support/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessora {
namespace {

// The keys on US key caps and what they type on the Russian layout, cycled to a length.
struct Burst {
    std::string keys;
    std::string russian;
};

Burst burstOf(std::size_t length) {
    const std::vector<std::string> keys = Unicode::graphemes("ntrcn 1234567890 ");
    const std::vector<std::string> russian = Unicode::graphemes("текст 1234567890 ");
    Burst burst;
    for (std::size_t i = 0; i < length; ++i) {
        burst.keys += keys[i % keys.size()];
        burst.russian += russian[i % russian.size()];
    }
    return burst;
}

class KeyBurstEndToEnd : public ::testing::Test {
protected:
    // Each key the given seconds after the one before.
    void typeAtPace(std::string_view keys, double seconds) {
        for (const auto& key : Unicode::graphemes(keys)) {
            app.desktop.time().advance(seconds);
            ASSERT_TRUE(app.desktop.typeKeys(key, "us"));
        }
        app.desktop.time().runUntilIdle();
    }
    std::string layout() const { return app.core.inputSources().currentLayoutID().value_or(""); }

    SimulatedTessora app;
};

class KeyBurstDuringACorrection : public KeyBurstEndToEnd, public ::testing::WithParamInterface<double> {};

TEST_P(KeyBurstDuringACorrection, Of300KeysArrivesWholeAndInOrder) {
    const Burst burst = burstOf(300);
    ASSERT_TRUE(app.desktop.typeKeys("ghbdtn ", "us"));
    ASSERT_TRUE(app.core.isHoldingInput()) << "the correction is under way";
    typeAtPace(burst.keys, GetParam());
    EXPECT_EQ(app.desktop.field().text(), "привет " + burst.russian);
    EXPECT_EQ(layout(), "xkb:ru");
    EXPECT_FALSE(app.core.isHoldingInput());
}

INSTANTIATE_TEST_SUITE_P(SecondsPerKey, KeyBurstDuringACorrection, ::testing::Values(0.001, 0.005, 0.020));

// The burst's last word, finished by hand, is the machine's still; the next word typed by
// hand is read afresh.
TEST_F(KeyBurstEndToEnd, WordsOfABurstAreLeftAsTheyComeAndTheNextWordTypedByHandIsFixed) {
    typeAtPace("ghbdtn vbh", 0.001);
    typeAtPace("ntrcn ", 0.15);
    EXPECT_EQ(app.desktop.field().text(), "ghbdtn vbhntrcn ");
    EXPECT_EQ(layout(), "xkb:us");
    typeAtPace("ghbdtn ", 0.15);
    EXPECT_EQ(app.desktop.field().text(), "ghbdtn vbhntrcn привет ");
}

}  // namespace
}  // namespace tessora
