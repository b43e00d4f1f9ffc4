#pragma once

#include "platform/xkb/XkbLayout.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class AutoreplaceStore;

// One key press of the user, as SimDesktop::pressKey takes it.
struct WorkloadKey {
    std::uint16_t keyCode = 0;
    std::uint64_t flags = 0;
};

// One word the user means to type: the physical keys that type it in its own language's
// layout, ending with the space that finishes it, and what the field shows for it once
// Tessora has had its say (an expanded trigger shows its replacement).
struct WorkloadWord {
    std::vector<WorkloadKey> keys;
    std::string shown;
};

// A user typing lower-case English and Russian in runs, so that the language changes now
// and then, with autoreplace triggers and numbers followed by a full stop among the words.
// Every word is typed on the keys of its own language's layout whichever layout is current,
// as a user who forgot to switch would; Tessora is to make the field show what was meant.
// The same seed gives the same words. Expects the us layout current at the start, as on a
// desktop with layouts us and ru.
class TypingWorkload {
public:
    explicit TypingWorkload(std::uint32_t seed);

    // The rules behind the triggers, for the caller to add before typing.
    static void installRules(AutoreplaceStore& store);

    WorkloadWord next();

private:
    enum class Language { english, russian };

    static WorkloadWord word(const XkbLayout* layout, std::string_view typed, std::string_view shown);
    void startRunIfDue();
    WorkloadWord slip();

    std::unique_ptr<XkbLayout> us_;
    std::unique_ptr<XkbLayout> ru_;
    std::vector<WorkloadWord> english_;
    std::vector<WorkloadWord> russian_;
    std::vector<WorkloadWord> triggers_;
    std::mt19937 random_;
    Language language_ = Language::english;
    int wordsLeftInRun_ = 0;
    bool usCurrent_ = true;
};

}  // namespace tessora
