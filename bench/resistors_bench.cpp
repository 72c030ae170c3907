// SPDX-License-Identifier: MIT
// The resistor tools one value at a time: the neighbours in a series, the deviation's text, a
// whole --nearest answer, and reading a marking.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "zel/cli/calculator.h"
#include "zel/cli/real_parts.h"
#include "zel/cli/resistors.h"
#include "zel/resistors/deviation.h"
#include "zel/resistors/expression.h"
#include "zel/resistors/led.h"
#include "zel/resistors/markings.h"
#include "zel/resistors/nearest.h"
#include "zel/resistors/reading.h"
#include "zel/resources/series.h"

namespace {

// Resistances as people type them, spread over many decades.
std::vector<zel::Decimal> someResistances() {
    // The seed is fixed, so every run of the same build measures the same list of values.
    std::mt19937 random(7);
    std::vector<zel::Decimal> values;
    for (int i = 0; i < 1024; ++i) {
        // The number runs from 1 to 99999, so zero never comes up, and the exponent from -3 to 8:
        // draws of 47 and 0 give "47e-3". The cast to int comes before the subtraction because an
        // unsigned 0 - 3 would wrap round to a huge exponent.
        const std::string text =
            std::to_string(random() % 99999 + 1) + "e" + std::to_string(int(random() % 12) - 3);
        values.push_back(zel::parseResistance(text).ohms);
    }
    return values;
}

// A series made ready once, as the list mode does.
void Neighbours(benchmark::State& state, const char* series) {
    // `series` has to be a name findSeries knows, as the result is dereferenced at once.
    const zel::StandardSeries ready(zel::answers::decadeOf(*zel::res::findSeries(series)));
    const auto values = someResistances();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps after the 1024 values, so the list serves however many iterations the
        // library chooses. DoNotOptimize keeps the compiler from dropping a result nobody reads.
        auto found = ready.neighbours(values[i++ % values.size()]);
        benchmark::DoNotOptimize(found);
    }
}
// The second argument only labels the case, here as "Neighbours/E24"; what follows it is passed on
// to the function.
BENCHMARK_CAPTURE(Neighbours, E24, "E24");
BENCHMARK_CAPTURE(Neighbours, E96, "E96");
BENCHMARK_CAPTURE(Neighbours, E192, "E192");

// The series read afresh for each look-up, as a single --nearest does.
void NeighboursOnce(benchmark::State& state, const char* series) {
    // The decade is fetched before the loop, so what this costs beyond Neighbours is the making of
    // the StandardSeries, not the search for the series by name.
    const zel::SeriesDecade decade = zel::answers::decadeOf(*zel::res::findSeries(series));
    const auto values = someResistances();
    std::size_t i = 0;
    for (auto _ : state) {
        auto found = zel::StandardSeries(decade).neighbours(values[i++ % values.size()]);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK_CAPTURE(NeighboursOnce, E96, "E96");
BENCHMARK_CAPTURE(NeighboursOnce, E192, "E192");

// Both texts are parsed before the loop, which leaves only the deviation on the clock.
void DeviationText(benchmark::State& state, const char* standard, const char* value) {
    const zel::Decimal s = zel::parseResistance(standard).ohms;
    const zel::Decimal v = zel::parseResistance(value).ohms;
    for (auto _ : state) {
        auto text = zel::deviation(s, v, 2);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK_CAPTURE(DeviationText, short, "4750", "4700");
// This value and the next differ from 3.2 only in their last digit, too far down for a double to
// tell apart. The cases thus vary the number of digits handled while the size of the deviation
// stays practically the same.
BENCHMARK_CAPTURE(DeviationText, seventeen_digits, "4.7", "3.2000000000000001");
BENCHMARK_CAPTURE(DeviationText, forty_digits, "4.7", "3.200000000000000000000000000000000000001");

// `text` goes in as typed on every iteration, while the series is prepared outside the loop.
void NearestAnswer(benchmark::State& state, const char* text) {
    const zel::StandardSeries ready(zel::answers::decadeOf(*zel::res::findSeries("E96")));
    for (auto _ : state) {
        auto answer = zel::answers::nearestAnswer(text, ready);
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

// Output that is thrown away whenever the buffer fills.
class Discard final : public zel::cli::Output {
public:
    // The capacity is 65536 bytes, the limit makeRoom compares against.
    Discard() : Output(1 << 16) {}

private:
    void overflow(std::string_view) override { clear(); }
    // Clearing comes first, so that end() is taken from the emptied buffer and the whole capacity
    // is free. A request larger than that cannot be met even then and gets a null pointer.
    char* makeRoom(std::size_t size) override {
        clear();
        return size <= capacity() ? end() : nullptr;
    }
};

// Texts such as "470k", "12" or "33R": a number from 1 to 999 and one of four suffixes, the empty
// one leaving it plain.
std::vector<std::string> someValueTexts() {
    std::mt19937 random(11);
    std::vector<std::string> texts;
    const char* const suffixes[] = {"", "k", "M", "R"};
    for (int i = 0; i < 1024; ++i)
        texts.push_back(std::to_string(random() % 999 + 1) + suffixes[random() % 4]);
    return texts;
}

// One line of `--nearest -`, and for comparison one of `--batch`, without the reading.
void NearestListLine(benchmark::State& state, const char* series) {
    // The list and the output live across all iterations, so their construction is not timed, but
    // the occasional emptying of a full buffer is.
    zel::cli::NearestList list(*zel::res::findSeries(series));
    const auto texts = someValueTexts();
    Discard out;
    std::size_t i = 0;
    for (auto _ : state)
        list.answer(texts[i++ % texts.size()], out);
}
BENCHMARK_CAPTURE(NearestListLine, E24, "E24");
BENCHMARK_CAPTURE(NearestListLine, E96, "E96");
BENCHMARK_CAPTURE(NearestListLine, E192, "E192");

void DecodeListLine(benchmark::State& state) {
    zel::cli::DecodeList list;
    // The markings are taken in turn, so the reported time is an average over these different
    // kinds and shifts if one is added or removed.
    const std::string markings[] = {
        "yellow violet red gold",       "brown black black brown brown", "472", "4R7", "01C",
        "red red black brown brown red"};
    Discard out;
    std::size_t i = 0;
    for (auto _ : state)
        list.answer(markings[i++ % std::size(markings)], out);
}
BENCHMARK(DecodeListLine);

void BatchLine(benchmark::State& state) {
    // Each row has eight tab-separated fields, four pairs of number and unit. Two of the numbers
    // are given and two left empty, a different choice of pairs in each row.
    const std::string rows[] = {"12\tV\t\tA\t2\tx10E3(K)\t\tW", "\tKV\t20\tmA\t\t\t0.5\tW",
                                "4.75\tmV\t\t\t\tx10E0\t12.5\tµW"};
    Discard out;
    // One Calculation is handed to every call instead of a new one being made per row.
    zel::Calculation scratch;
    std::size_t i = 0;
    for (auto _ : state)
        zel::cli::putBatchLine(rows[i++ % std::size(rows)], out, scratch);
}
BENCHMARK(BatchLine);

} // namespace

// A network written out, of 100 parts of E24 nested four deep, read and worked out exactly.
void EvalNetwork(benchmark::State& state) {
    const auto& values = zel::res::findSeries("E24")->values;
    std::string text;
    for (int group = 0; group < 25; ++group) {
        // Appended piece by piece, which GCC 12 does not misread as overlapping copies.
        std::string member(1, '(');
        // A group has the form ((a k | b k) + c + d k), four parts, so 25 groups make the 100
        // checked below. The factors 7, 5 and 11 share no divisor with 24, so each position runs
        // through all 24 values before repeating; group 24 is group 0 again.
        member.append(1, '(').append(values[group % 24]).append("k | ");
        member.append(values[(group * 7) % 24]).append("k) + ");
        member.append(values[(group * 5) % 24]).append(" + ");
        member.append(values[(group * 11) % 24]).append("k)");
        // The groups are joined in parallel, with no separator before the first.
        text.append(text.empty() ? "" : " | ").append(member);
    }
    // Checked ahead of the loop, so a text that fails to parse is not timed as if it were a
    // network. After SkipWithError the loop below runs no iterations.
    if (!zel::evaluateNetwork(text).ok() || zel::evaluateNetwork(text).parts != 100)
        state.SkipWithError("the network is not read");
    for (auto _ : state)
        benchmark::DoNotOptimize(zel::evaluateNetwork(text));
}
BENCHMARK(EvalNetwork);

// --led beside --nearest: one answer each, lines and all.
void LedAnswer(benchmark::State& state) {
    const std::string_view values[3] = {"5", "2", "20mA"};
    for (auto _ : state) {
        // A new output for each answer keeps the text from growing over the run; making it is part
        // of the time, as is the look-up of E96.
        zel::cli::StringOutput out;
        benchmark::DoNotOptimize(zel::cli::putLed(std::span<const std::string_view, 3>(values), 1,
                                                  {zel::res::findSeries("E96"), {}, {}}, out));
    }
}
BENCHMARK(LedAnswer);

// The resistor alone, from a series made ready once, as NearestAnswer has it.
void LedResistor(benchmark::State& state) {
    const zel::StandardSeries ready(zel::answers::decadeOf(*zel::res::findSeries("E96")));
    // Digits and a power of ten: "2" with -2 is 0.02, the 20mA of LedAnswer, so both benchmarks
    // ask for the same LED.
    const zel::LedQuery query{zel::Decimal("5", 0), zel::Decimal("2", 0), zel::Decimal("2", -2), 1};
    for (auto _ : state)
        benchmark::DoNotOptimize(zel::ledResistor(ready, query));
}
BENCHMARK(LedResistor);

// This expands to main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
