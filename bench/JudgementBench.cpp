#include "cli/CommandLine.h"
#include "cli/JudgementStack.h"
#include "judgement/CharacterNGramModel.h"
#include "layouts/LayoutConverter.h"
#include "support/XdgPaths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace tessora {
namespace {

// Words of all lengths, each judged as typed (left alone) and as typed with the other layout
// active (converted back).
constexpr std::string_view englishWords[] = {
    "a", "of", "the", "and", "with", "hello", "world", "people", "because", "question", "government",
    "development", "information", "understanding", "international", "well-known", "keyboard", "layout",
    "switch", "language", "through", "although", "children", "between", "several", "important",
};
constexpr std::string_view russianWords[] = {
    "и", "мы", "как", "тест", "привет", "мир", "человек", "правительство", "информация", "пожалуйста",
    "здравствуйте", "раскладка", "клавиатура", "переключатель", "достопримечательность", "кто-нибудь",
    "сегодня", "вечером", "хорошо", "спасибо", "работа", "вопрос", "понимание", "государство", "ещё",
};

// One judgement stack per active layout.
struct Judgement {
    static std::unique_ptr<JudgementStack> stack(const std::string& active) {
        std::string error;
        const auto line = CommandLine::parse({"--layouts", "us,ru", "--active", active},
                                             {.valued = {"layouts", "active"}, .flags = {}}, error);
        auto stack = JudgementStack::create(*line, error);
        if (!stack) {
            std::cerr << "judgement_bench: " << error << '\n';
            std::exit(1);
        }
        return stack;
    }

    Judgement() : us(stack("us")), ru(stack("ru")) {
        const auto toRussian =
            us->keyboard().provider().characterMaps(*us->keyboard().layout("us"), *us->keyboard().layout("ru"));
        const auto toUs =
            ru->keyboard().provider().characterMaps(*ru->keyboard().layout("ru"), *ru->keyboard().layout("us"));
        for (const std::string_view word : englishWords) {
            usWords.emplace_back(word);
            ruWords.push_back(LayoutConverter::mapCharacters(word, toRussian->aToB));
        }
        for (const std::string_view word : russianWords) {
            ruWords.emplace_back(word);
            usWords.push_back(LayoutConverter::mapCharacters(word, toUs->aToB));
        }
        // Loads the spell checker's dictionaries, the tables and the lexicons before timing.
        for (const auto& word : usWords) benchmark::DoNotOptimize(us->engine().decide(word));
        for (const auto& word : ruWords) benchmark::DoNotOptimize(ru->engine().decide(word));
    }

    std::unique_ptr<JudgementStack> us;
    std::unique_ptr<JudgementStack> ru;
    std::vector<std::string> usWords;  // typed with the US layout active, right and wrong
    std::vector<std::string> ruWords;
};

Judgement& judgement() {
    static Judgement shared;
    return shared;
}

// One finished word: the typed word scored, one candidate converted and scored, the spell
// checker included.
void Decision(benchmark::State& state) {
    Judgement& j = judgement();
    const bool russianActive = state.range(0) == 1;
    const AutoSwitchEngine& engine = russianActive ? j.ru->engine() : j.us->engine();
    const std::vector<std::string>& words = russianActive ? j.ruWords : j.usWords;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine.decide(words[next]));
        next = (next + 1) % words.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(Decision)->ArgName("russianActive")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every sample word timed on its own, both layouts active in turn: the percentiles of one
// decision, in microseconds, as counters.
void DecisionPercentiles(benchmark::State& state) {
    Judgement& j = judgement();
    std::vector<double> micros;
    const auto timeAll = [&micros](const AutoSwitchEngine& engine, const std::vector<std::string>& words) {
        for (const auto& word : words) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(engine.decide(word));
            const auto end = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    };
    for (auto _ : state) {
        timeAll(j.us->engine(), j.usWords);
        timeAll(j.ru->engine(), j.ruWords);
    }
    std::sort(micros.begin(), micros.end());
    const auto percentile = [&micros](double p) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(p * static_cast<double>(micros.size())))];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p90_us"] = percentile(0.90);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["decisions"] = static_cast<double>(micros.size());
}
BENCHMARK(DecisionPercentiles)->Iterations(200)->Unit(benchmark::kMillisecond);

// The first decision in each language of a fresh process: the spell checker's dictionaries
// and the four tables loaded on the way (the lexicons, built once per process, are not
// counted). The start-up warm-up pays this before the first real word.
void FirstDecisions(benchmark::State& state) {
    for (auto _ : state) {
        const auto stack = Judgement::stack("us");
        benchmark::DoNotOptimize(stack->engine().decide("ghbdtn"));
        benchmark::DoNotOptimize(stack->engine().decide("hello"));
    }
}
BENCHMARK(FirstDecisions)->Iterations(3)->Unit(benchmark::kMillisecond);

// Reading and parsing one table file, as the first use of a language does.
void LoadTable(benchmark::State& state, const char* language, const char* kind) {
    const CharacterNGramModel model(XdgPaths::resources(), std::nullopt);
    if (!model.loadTable(language, kind)) {
        state.SkipWithError("no such table in the resources folder");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(model.loadTable(language, kind));
}
BENCHMARK_CAPTURE(LoadTable, en, "en", "ngram")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadTable, en_rich, "en", "rich.ngram")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadTable, ru, "ru", "ngram")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LoadTable, ru_rich, "ru", "rich.ngram")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tessora

BENCHMARK_MAIN();
