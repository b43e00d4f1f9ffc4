#include "testing/SimulatedTessora.h"
#include "platform/KeyCodes.h"
#include "platform/sim/SimTextField.h"
#include "testing/TypingWorkload.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

namespace tessora {
namespace {

constexpr std::uint32_t workloadSeed = 7;
constexpr int timedWords = 20'000;
constexpr int wordsPerField = 20;

// How long the monitor's tap callback took for the user's own key-downs, in microseconds.
struct CallbackDurations {
    std::vector<double> wordEnds;  // the space that finishes a word
    std::vector<double> letters;   // any other key
};

// Stands between the event monitor and the desktop's taps and times every call of the
// monitor's callback.
class TimingTapService : public EventTapService {
public:
    TimingTapService(EventTapService& taps, CallbackDurations& durations) : taps_(taps), durations_(durations) {}

    std::unique_ptr<EventTap> createTap(std::uint64_t eventMask, Callback callback) override {
        return taps_.createTap(eventMask, [this, callback = std::move(callback)](KeyboardEvent& event) {
            const auto start = std::chrono::steady_clock::now();
            const TapVerdict verdict = callback(event);
            record(event, std::chrono::steady_clock::now() - start);
            return verdict;
        });
    }

private:
    // Events the program posted itself carry its mark and only pass through.
    void record(const KeyboardEvent& event, std::chrono::steady_clock::duration took) {
        if (event.type != EventType::keyDown || event.marker != 0) return;
        const double microseconds = std::chrono::duration<double, std::micro>(took).count();
        (event.keyCode == KeyCode::space ? durations_.wordEnds : durations_.letters).push_back(microseconds);
    }

    EventTapService& taps_;
    CallbackDurations& durations_;
};

// Each word is typed once the edits of the one before are done; the field is emptied and
// the desktop's records forgotten now and then, as the user's text would not grow without
// end in one field either.
void typeWords(SimulatedTessora& app, TypingWorkload& workload, int count) {
    for (int index = 1; index <= count; ++index) {
        for (const WorkloadKey& key : workload.next().keys) app.desktop.pressKey(key.keyCode, key.flags);
        app.desktop.time().runUntilIdle();
        if (index % wordsPerField != 0) continue;
        app.desktop.field().setText("");
        app.desktop.forgetEvents();
    }
}

double percentile(std::vector<double> samples, double fraction) {
    const auto at = samples.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

// The resident set now, not its peak: the second field of statm, in pages.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0;
    long residentPages = 0;
    statm >> totalPages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The tap callback's cost for the key-down that finishes a word (judgement, autoreplace,
// slip rule and the start of the edit) next to that of an ordinary key-down.
void FinishedWordInTapCallback(benchmark::State& state) {
    CallbackDurations durations;
    SimulatedTessora app({.tapDecorator = [&durations](EventTapService& taps) {
        return std::make_unique<TimingTapService>(taps, durations);
    }});
    TypingWorkload::installRules(app.core.autoreplace());
    TypingWorkload workload(workloadSeed);
    for (auto _ : state) typeWords(app, workload, timedWords);
    if (durations.wordEnds.empty()) return;
    state.counters["words"] = static_cast<double>(durations.wordEnds.size());
    // The first word loads the Hunspell dictionaries, which the percentiles hide.
    state.counters["first_word_ms"] = durations.wordEnds.front() / 1000;
    state.counters["p50_us"] = percentile(durations.wordEnds, 0.50);
    state.counters["p99_us"] = percentile(durations.wordEnds, 0.99);
    state.counters["letter_p50_us"] = percentile(durations.letters, 0.50);
    state.counters["letter_p99_us"] = percentile(durations.letters, 0.99);
}
BENCHMARK(FinishedWordInTapCallback)->Iterations(1)->Unit(benchmark::kMillisecond);

// The resident set of one long typing session, to show that it stops growing.
void ResidentSetOverALongSession(benchmark::State& state) {
    for (auto _ : state) {
        SimulatedTessora app;
        TypingWorkload::installRules(app.core.autoreplace());
        TypingWorkload workload(workloadSeed);
        state.counters["rss_000k_MB"] = residentMegabytes();
        int typed = 0;
        for (const int checkpoint : {10'000, 50'000, 100'000}) {
            typeWords(app, workload, checkpoint - typed);
            typed = checkpoint;
            state.counters[fmt::format("rss_{:03}k_MB", checkpoint / 1000)] = residentMegabytes();
        }
    }
}
BENCHMARK(ResidentSetOverALongSession)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace tessora

BENCHMARK_MAIN();
