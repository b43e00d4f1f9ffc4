#pragma once

#include "layouts/KeyboardInputSourceInfo.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tessora {

class WordLanguageScorer;

// Loads the n-gram tables, the lexicons, the spell checker's dictionaries and the learned
// words on a thread of its own at start-up, so that the first real word does not wait for
// them inside the keyboard callback. The scorer and what it reads lock their own state.
class BackgroundWarmUp {
public:
    // Called on the warm-up's thread when it is done, with how long it took.
    using Done = std::function<void(double seconds)>;

    explicit BackgroundWarmUp(const WordLanguageScorer& scorer) : scorer_(scorer) {}
    // Waits for a warm-up still under way.
    ~BackgroundWarmUp();
    BackgroundWarmUp(const BackgroundWarmUp&) = delete;
    BackgroundWarmUp& operator=(const BackgroundWarmUp&) = delete;

    // Once, for the languages of the layouts; a second call does nothing.
    void start(std::vector<std::string> languages, Done done);
    // The languages the layouts type and those a conversion into one of them is checked
    // against.
    static std::vector<std::string> languagesOf(const std::vector<KeyboardInputSourceInfo>& layouts);

private:
    const WordLanguageScorer& scorer_;
    std::thread thread_;
};

}  // namespace tessora
