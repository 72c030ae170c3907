// SPDX-License-Identifier: MIT
// One Calculate, from four field texts to the two result texts, through the engine.
#include <benchmark/benchmark.h>

#include "zel/engine/calculation.h"

namespace {

// Times whole calculations and, apart from them, the making of a display text from one double.
// Inputs stay the same on every pass, and DoNotOptimize keeps the compiler from dropping a result
// nobody reads.
void Calculate(benchmark::State& state, std::array<std::string_view, 4> texts,
               zel::Selections units) {
    for (auto _ : state) {
        auto calc = zel::calculate(texts, units);
        benchmark::DoNotOptimize(calc);
    }
}

BENCHMARK_CAPTURE(Calculate, volts_resistance, {"12", "", "2", ""}, {1, 0, 3, 1});
BENCHMARK_CAPTURE(Calculate, resistance_power_sqrt, {"", "", "4.7", "0.25"}, {1, 0, 3, 1});
BENCHMARK_CAPTURE(Calculate, long_result, {"-100000", "", "1", ""}, {1, 0, 0, 1});
// Three filled fields instead of two, so this times the refusal.
BENCHMARK_CAPTURE(Calculate, refusal, {"1", "2", "3", ""}, {1, 0, 3, 1});

void DisplayTextOnly(benchmark::State& state) {
    double value = 8.695652173913043;
    for (auto _ : state) {
        zel::DisplayText text(value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(DisplayTextOnly);

} // namespace

BENCHMARK_MAIN();
