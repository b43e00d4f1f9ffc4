/*
 * Turns a run's raw latencies into benchmark counters: the samples are sorted once, then
 * percentiles are read by index and scaled from seconds to milliseconds.
 */
#include "LatencyReport.h"

#include "support/FalseWarnings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace tessora::test {

namespace {

// Of sorted samples.
double percentile(const std::vector<double>& sorted, double p) {
    // Truncates to a sample that was measured, without interpolating: 400 samples at 0.9 give
    // index 359. An empty vector would wrap size() - 1, so callers rule that out first.
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
}

}  // namespace

void reportLatency(benchmark::State& state, std::vector<double> seconds, double upper,
                   std::optional<std::size_t> tries) {
    if (seconds.empty()) {
        state.SkipWithError("no sample arrived");
        return;
    }
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_ms"] = percentile(seconds, 0.5) * 1000;
    TESSORA_GCC12_FALSE_RESTRICT_BEGIN
    state.counters["p" + std::to_string(std::lround(upper * 100)) + "_ms"] = percentile(seconds, upper) * 1000;
    TESSORA_GCC12_FALSE_RESTRICT_END
    state.counters["samples"] = static_cast<double>(seconds.size());
    // Unsigned subtraction, so tries must not be below the sample count.
    if (tries) state.counters["missed"] = static_cast<double>(*tries - seconds.size());
}

}  // namespace tessora::test
