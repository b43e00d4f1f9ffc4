#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <optional>
#include <vector>

namespace tessora::test {

// A latency bench's samples, in seconds, as its counters: median_ms, the upper percentile
// (p90_ms for 0.9), samples, and with the number of tries, how many of them missed.
void reportLatency(benchmark::State& state, std::vector<double> seconds, double upper,
                   std::optional<std::size_t> tries = std::nullopt);

}  // namespace tessora::test
