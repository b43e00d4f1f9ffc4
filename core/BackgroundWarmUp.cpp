/*
 * Scores one Russian and one English word on a worker thread, then calls done on that same thread
 * with the seconds taken. The destructor waits for the thread, which uses this object.
 */
#include "core/BackgroundWarmUp.h"

#include "judgement/WordLanguageScorer.h"

#include <chrono>

namespace tessora {

BackgroundWarmUp::~BackgroundWarmUp() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundWarmUp::start(Done done) {
    if (thread_.joinable()) return;
    thread_ = std::thread([this, done = std::move(done)] {
        const auto started = std::chrono::steady_clock::now();
        scorer_.score("прогрев", "ru");
        scorer_.score("warmup", "en");
        done(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    });
}

}  // namespace tessora
