// SPDX-License-Identifier: MIT
// The resistor tools one value at a time: the neighbours in a series, the deviation's text, a
// whole --nearest answer, and reading a marking.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "zel/cli/resistors.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/nearest.h"
#include "zel/resistors/reading.h"
#include "zel/resources/series.h"

namespace {

// Resistances as people type them, spread over many decades.
std::vector<zel::Decimal> someResistances() {
    std::mt19937 random(7);
    std::vector<zel::Decimal> values;
    for (int i = 0; i < 1024; ++i) {
        const std::string text =
            std::to_string(random() % 99999 + 1) + "e" + std::to_string(int(random() % 12) - 3);
        values.push_back(zel::parseResistance(text).ohms);
    }
    return values;
}

// A series made ready once, as the list mode does.
void Neighbours(benchmark::State& state, const char* series) {
    const zel::StandardSeries ready(zel::cli::decadeOf(*zel::res::findSeries(series)));
    const auto values = someResistances();
    std::size_t i = 0;
    for (auto _ : state) {
        auto found = ready.nearest(values[i++ % values.size()]);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_CAPTURE(Neighbours, E24, "E24");
BENCHMARK_CAPTURE(Neighbours, E96, "E96");
BENCHMARK_CAPTURE(Neighbours, E192, "E192");

// The series read afresh for each look-up, as a single --nearest does.
void NeighboursOnce(benchmark::State& state, const char* series) {
    const zel::SeriesDecade decade = zel::cli::decadeOf(*zel::res::findSeries(series));
    const auto values = someResistances();
    std::size_t i = 0;
    for (auto _ : state) {
        auto found = zel::nearestStandard(values[i++ % values.size()], decade);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_CAPTURE(NeighboursOnce, E96, "E96");
BENCHMARK_CAPTURE(NeighboursOnce, E192, "E192");

void DeviationText(benchmark::State& state, const char* standard, const char* value) {
    const zel::Decimal s = zel::parseResistance(standard).ohms;
    const zel::Decimal v = zel::parseResistance(value).ohms;
    for (auto _ : state) {
        auto text = zel::cli::deviationText(s, v);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(DeviationText, short, "4750", "4700");
BENCHMARK_CAPTURE(DeviationText, seventeen_digits, "4.7", "3.2000000000000001");
BENCHMARK_CAPTURE(DeviationText, forty_digits, "4.7", "3.200000000000000000000000000000000000001");

void NearestAnswer(benchmark::State& state, const char* text) {
    const zel::StandardSeries ready(zel::cli::decadeOf(*zel::res::findSeries("E96")));
    for (auto _ : state) {
        auto answer = zel::cli::nearestAnswer(text, ready);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK_CAPTURE(NearestAnswer, E96_4k7, "4k7");

void ReadResistance(benchmark::State& state, const char* text) {
    for (auto _ : state) {
        auto reading = zel::parseResistance(text);
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK_CAPTURE(ReadResistance, rkm, "4k7");
BENCHMARK_CAPTURE(ReadResistance, plain, "47500");

void ColourBands(benchmark::State& state, const char* text) {
    const zel::Decimal ohms = zel::parseResistance(text).ohms;
    for (auto _ : state) {
        auto bands = zel::colourBands(ohms, 3, 10);
        benchmark::DoNotOptimize(bands);
    }
}
BENCHMARK_CAPTURE(ColourBands, E96_4k75, "4k75");

} // namespace

BENCHMARK_MAIN();
