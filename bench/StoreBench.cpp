// What a change to the user's stores costs the thread that makes it, with a lot stored:
// a layout vote (one for every finished word) with a large per-application memory, and
// learning a word with a large dictionary. The files are written on the stores' own
// threads; the figures are what the event path waits for.
#include "data/AppLayoutMemory.h"
#include "data/PreferenceKeys.h"
#include "judgement/LearnedDictionary.h"
#include "support/FilePreferencesStore.h"
#include "tests/support/TemporaryDirectory.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <string>

namespace tessora {
namespace {

void LayoutVoteWithManyApplications(benchmark::State& state) {
    const test::TemporaryDirectory folder;
    FilePreferencesStore preferences(folder / "preferences.json");
    nlohmann::json remembered = nlohmann::json::object();
    for (int index = 0; index < state.range(0); ++index) {
        remembered[fmt::format("org.example.Application{}", index)] = {{"xkb:us", 40}, {"xkb:ru", 3}};
    }
    preferences.setDictionary(PreferenceKey::appLayoutMemory, std::move(remembered));
    AppLayoutMemory memory(preferences);
    preferences.waitForPendingWrites();
    int vote = 0;
    // Words come seconds apart, so the writer is done with the last vote before the next.
    for (auto _ : state) {
        state.PauseTiming();
        preferences.waitForPendingWrites();
        state.ResumeTiming();
        memory.recordVote(vote++ % 2 ? "xkb:us" : "xkb:ru", "org.example.Application0");
    }
    preferences.waitForPendingWrites();
}
BENCHMARK(LayoutVoteWithManyApplications)->Arg(100)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);

// Five letters from a number, so that every word is new and normalises to itself.
std::string wordFor(int number) {
    std::string word;
    for (int place = 0; place < 5; ++place, number /= 26) word += static_cast<char>('a' + number % 26);
    return word;
}

void LearnWithALargeDictionary(benchmark::State& state) {
    const test::TemporaryDirectory folder;
    LearnedDictionary dictionary(LearnedDictionary::Collaborators{.storeFile = folder / "learned.json"});
    const auto words = static_cast<int>(state.range(0));
    for (int index = 0; index < words; ++index) dictionary.setState(wordFor(index), DictionaryWordState::learned, "en");
    dictionary.waitForPendingWrites();
    int next = words;
    for (auto _ : state) dictionary.learn(wordFor(next++), "en");
    dictionary.waitForPendingWrites();
}
BENCHMARK(LearnWithALargeDictionary)->Arg(1000)->Arg(200000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessora

BENCHMARK_MAIN();
