#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessora {

class SimulatedTessora;

// A person typing sentences through the whole program on the simulated desktop, reading
// the key caps of one layout whatever layout is current, a key every 80 ms of virtual
// time so that the program's timed rules see a person's pace.
//
// Nothing the program remembers of one sentence reaches the next. A program loads its
// dictionaries and tables anew, which takes longer than typing a sentence, so one program
// serves them all: before each sentence the field is emptied, a click in it ends the word
// under way and the chance to undo, the start layout is made current, and a pause outlasts
// the program's time windows. What a pause does not clear is the count of words retyped at
// once after a switch (objections; the second pins the word for good), so a sentence that
// made an objection gets a fresh program after it.
class SentenceTypist {
public:
    static constexpr double keyInterval = 0.08;

    // XKB layout names, all known.
    explicit SentenceTypist(std::vector<std::string> layouts);
    ~SentenceTypist();

    // Every character of the sentence has a key on the keys layout.
    bool canType(std::string_view sentence, std::string_view keysLayout) const;
    // The field once the sentence and a space that finishes its last word are typed, with
    // the start layout current at first.
    std::string type(std::string_view sentence, std::string_view keysLayout, std::string_view startLayout);

private:
    void startAfresh(std::string_view startLayout);
    // False when the program took the key as an objection to its last switch.
    bool typeKey(const std::string& character, std::string_view keysLayout);

    std::vector<std::string> layouts_;
    std::unique_ptr<SimulatedTessora> tessora_;
    bool objected_ = false;
};

}  // namespace tessora
