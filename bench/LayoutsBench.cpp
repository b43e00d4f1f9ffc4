/*
 * Times the character maps between two layouts at three stages: building them, fetching them again
 * from a filled cache, and converting a word with them. Each benchmark sets up its own simulated
 * keyboard before its timed loop, so none depends on what another left in a cache.
 */
#include "layouts/CharacterMapCache.h"
#include "layouts/LayoutConverter.h"
#include "layouts/SystemInputSourceProvider.h"
#include "platform/sim/SimInputSources.h"
#include "platform/sim/SimSystemSettings.h"

#include <benchmark/benchmark.h>

namespace tessora {
namespace {

// US and Russian layouts on the simulator, with a cache that a benchmark may replace.
struct UsRussianKeyboard {
    UsRussianKeyboard() {
        sources.addLayout("us");
        sources.addLayout("ru");
        const auto layouts = provider().selectableLayouts();
        // Relies on the layouts being listed in the order they were added; at() throws if one is
        // missing.
        us = layouts.at(0);
        ru = layouts.at(1);
    }
    SystemInputSourceProvider provider() { return {sources, cache}; }

    SimInputSources sources;
    SimSystemSettings settings;
    CharacterMapCache cache;
    KeyboardInputSourceInfo us;
    KeyboardInputSourceInfo ru;
};

void BuildPairMaps(benchmark::State& state) {
    UsRussianKeyboard keyboard;
    for (auto _ : state) {
        // A new cache per iteration keeps earlier maps from being reused; its construction is
        // timed too.
        CharacterMapCache fresh;
        SystemInputSourceProvider provider{keyboard.sources, fresh};
        benchmark::DoNotOptimize(provider.characterMaps(keyboard.us, keyboard.ru));
    }
}
BENCHMARK(BuildPairMaps)->Unit(benchmark::kMicrosecond);

void CachedCharacterMaps(benchmark::State& state) {
    UsRussianKeyboard keyboard;
    auto provider = keyboard.provider();
    // Fills the cache untimed, so the loop doesn't include the first build.
    provider.characterMaps(keyboard.us, keyboard.ru);
    for (auto _ : state) benchmark::DoNotOptimize(provider.characterMaps(keyboard.us, keyboard.ru));
}
BENCHMARK(CachedCharacterMaps);

void MapTenLetterWord(benchmark::State& state) {
    UsRussianKeyboard keyboard;
    // With us passed first, aToB maps us characters to ru ones: "rkfdbfnehf" becomes "клавиатура".
    const auto maps = keyboard.provider().characterMaps(keyboard.us, keyboard.ru);
    for (auto _ : state) benchmark::DoNotOptimize(LayoutConverter::mapCharacters("rkfdbfnehf", maps->aToB));
}
BENCHMARK(MapTenLetterWord);

}  // namespace
}  // namespace tessora

BENCHMARK_MAIN();
