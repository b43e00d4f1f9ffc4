/*
 * Prepares the scorer for each listed language in turn on one background thread, then reports the
 * elapsed seconds.
 */
#include "judgement/BackgroundWarmUp.h"

#include "judgement/WordLanguageScorer.h"

#include <chrono>

namespace tessora {

BackgroundWarmUp::~BackgroundWarmUp() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundWarmUp::start(std::vector<std::string> languages, Done done) {
    // A finished thread stays joinable until joined, so this also refuses a restart after the work
    // is done.
    if (thread_.joinable()) return;
    thread_ = std::thread([this, languages = std::move(languages), done = std::move(done)] {
        const auto started = std::chrono::steady_clock::now();
        for (const std::string& language : languages) scorer_.prepare(language);
        // done must not be empty: the call would throw, and an exception leaving the thread ends
        // the process.
        done(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    });
}

std::vector<std::string> BackgroundWarmUp::languagesOf(const std::vector<KeyboardInputSourceInfo>& layouts) {
    std::vector<std::string> languages;
    for (const auto& layout : layouts) {
        languages.push_back(layout.primaryLanguage);
        for (auto& kindred : WordLanguageScorer::kindredLanguages(layout.primaryLanguage)) {
            languages.push_back(std::move(kindred));
        }
    }
    // Repeats stay: two layouts with the same language list it twice.
    return languages;
}

}  // namespace tessora
