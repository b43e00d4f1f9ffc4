#include "testing/SimulatedTessora.h"
#include "platform/sim/SimTextField.h"
#include "testing/TypingWorkload.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tessora {
namespace {

constexpr int totalWords = 10'000;
// Small enough that a failure shows the field it is about.
constexpr int wordsPerCheck = 20;
// Every so many words the next one is typed at once, during Tessora's edit of this one.
constexpr int typedOnEvery = 3;

// The field shows each word's text in turn and nothing else; else where it first differs.
::testing::AssertionResult showsInOrder(std::string_view field, const std::vector<std::string>& words, int firstIndex) {
    std::size_t offset = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (field.substr(offset, words[i].size()) != words[i]) {
            return ::testing::AssertionFailure() << "word " << firstIndex + static_cast<int>(i) << " should be \""
                                                 << words[i] << "\" but the field goes on \"" << field.substr(offset)
                                                 << "\" after \"" << field.substr(0, offset) << "\"";
        }
        offset += words[i].size();
    }
    if (offset == field.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after word " << firstIndex + static_cast<int>(words.size()) - 1
                                         << " the field has more: \"" << field.substr(offset) << "\"";
}

class Soak : public ::testing::Test {
protected:
    Soak() { TypingWorkload::installRules(app.core.autoreplace()); }

    void type(const WorkloadWord& word) {
        for (const WorkloadKey& key : word.keys) app.desktop.pressKey(key.keyCode, key.flags);
    }

    SimulatedTessora app;
    TypingWorkload workload{20240611};
};

TEST_F(Soak, TenThousandWordsShowAsMeantWithKeysTypedDuringEditsKeptInOrder) {
    std::vector<std::string> expected;
    for (int index = 0; index < totalWords; ++index) {
        const WorkloadWord word = workload.next();
        type(word);
        expected.push_back(word.shown);
        if (index % typedOnEvery != 0) app.desktop.time().runUntilIdle();
        if (expected.size() < wordsPerCheck) continue;

        app.desktop.time().runUntilIdle();
        ASSERT_TRUE(showsInOrder(app.desktop.field().text(), expected, index + 1 - wordsPerCheck));
        ASSERT_FALSE(app.core.isHoldingInput()) << "after word " << index;
        expected.clear();
        app.desktop.field().setText("");
        app.desktop.forgetEvents();
    }
}

}  // namespace
}  // namespace tessora
