// SPDX-License-Identifier: MIT
// Rows for `zelcalc-cli --batch`, the same on every run and every machine: for comparing what
// builds for different CPUs show (tests/cross/run.sh), and for timing.
//   make_rows everyday COUNT [SEED]   two entries as people type them, every pair and unit
//   make_rows random COUNT [SEED]     numbers over the whole range of a double, band edges,
//                                     subnormals, overflow, long and malformed texts, refusals
//   make_rows exponents COUNT [SEED]  two entries, one or both in exponent notation with 5 to
//                                     14 figures and an exponent 10 to 22 above the last one
//   make_rows ties COUNT [SEED]       results that are an entry's double itself, so that the
//                                     four decimals of exact ties, of their neighbours, of
//                                     decimals ending in 5, of -0 and of values from 2^64 up to
//                                     1e308 are shown as they are
// Standalone on purpose (its only includes of ours are the header-only unit tables beside it and
// the generator in tests/): it is built with the host's compiler even when the calculator is
// built for another CPU.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "batch_rows.h"
#include "splitmix64.h"

namespace {

using zel::bench::kPairs;
using zel::bench::kUnitCount;
using zel::bench::kUnits;

class Random : public zel::test::SplitMix64 {
public:
    using SplitMix64::SplitMix64;
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; } // [0, 1)
};

// Mantissas of the E96 series, as printed on resistors and in shop lists.
const int kE96[] = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

void append(std::string& out, const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    out += text;
}

// A number as a person types it into a field.
void everydayNumber(Random& random, std::string& out) {
    switch (random.below(6)) {
    case 0:
        append(out, "%.0f", 1 + random.below(999));
        break;
    case 1: { // a resistor value, 0.01 to 9760
        const int mantissa = kE96[random.below(96)];
        const int decade = random.below(6) - 4; // 10^-4 … 10^1 times the three digits
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decade < 0 ? -decade : 0,
                      mantissa * std::pow(10.0, decade));
        out += text;
        break;
    }
    case 2: { // an exponent, as engineers write it
        char text[32];
        std::snprintf(text, sizeof text, "%d.%de%d", 1 + random.below(9), random.below(10),
                      random.below(13) - 6);
        out += text;
        break;
    }
    default:
        append(out, random.below(2) ? "%.3g" : "%.5g", (random.below(100000) + 1) / 100.0);
        break;
    }
}

void everydayRow(Random& random, std::string& out) {
    const int* pair = kPairs[random.below(6)];
    for (int q = 0; q < 4; ++q) {
        if (q)
            out += '\t';
        if (q == pair[0] || q == pair[1]) {
            std::string number;
            everydayNumber(random, number);
            out += number;
        }
        out += '\t';
        out += kUnits[q][random.below(kUnitCount[q])];
    }
    out += '\n';
}

// A field of the random rows: anything a double can hold, the edges where results change
// band or range, and texts that are not numbers or are longer than a field reads.
void randomField(Random& random, std::string& out) {
    static const double kEdges[] = {1000,   1,         0.001,        0.000001, 1000000, 1000000000,
                                    0.001f, 0.000001f, 0.000000001f, 1e-200,   1e-300,  1e300};
    static const char* const kTexts[] = {"abc",
                                         "0",
                                         "-0",
                                         "0.0000",
                                         "nan",
                                         "inf",
                                         "1e999",
                                         "-1e999",
                                         "1e-400",
                                         "4.9e-324",
                                         "1.7976931348623157e308",
                                         "12 V",
                                         "1,5",
                                         ".5",
                                         "-.5e-1",
                                         "0x10"};
    const bool negative = random.below(8) == 0;
    double value = 0;
    switch (random.below(20)) {
    case 0:
        out += kTexts[random.below(16)];
        return;
    case 1:
    case 2: { // a band edge, or a neighbour of one
        value = kEdges[random.below(12)];
        for (int steps = random.below(5) - 2; steps != 0; steps += steps < 0 ? 1 : -1)
            value = std::nextafter(value, steps < 0 ? 0.0 : HUGE_VAL);
        break;
    }
    case 3:
    case 4: // subnormal
        value = std::ldexp(static_cast<double>(random.next() >> (12 + random.below(52))), -1074);
        break;
    case 5: // a long text, of which a field reads 18 characters
        for (int i = 0, n = 18 + random.below(8); i < n; ++i)
            out += static_cast<char>(i == 1 ? '.' : '0' + random.below(10));
        return;
    default: { // anywhere in the range, with any number of digits
        value = (1 + 9 * random.unit()) * std::pow(10.0, random.below(640) - 330);
        if (!std::isfinite(value) || value == 0)
            value = 1;
        char text[64];
        std::snprintf(text, sizeof text, "%s%.*g", negative ? "-" : "", 1 + random.below(17),
                      value);
        out += text;
        return;
    }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s%.17g", negative ? "-" : "", value);
    out += text;
}

void randomRow(Random& random, std::string& out) {
    // Mostly two entries; now and then one, three or four, which are refused.
    bool known[4] = {false, false, false, false};
    const int* pair = kPairs[random.below(6)];
    known[pair[0]] = known[pair[1]] = true;
    if (random.below(20) == 0)
        known[random.below(4)] ^= true;
    for (int q = 0; q < 4; ++q) {
        if (q)
            out += '\t';
        if (known[q])
            randomField(random, out);
        out += '\t';
        if (random.below(10)) // an empty unit column is the default unit
            out += kUnits[q][random.below(kUnitCount[q])];
    }
    out += '\n';
}

// A number such as "4.04378e27": its digits times a power of ten from 10^10 to 10^22, the
// texts that a reading multiplying in extended precision (x87) rounds twice, about one in 4000.
// Large, so that the results print every digit.
void exponentNumber(Random& random, std::string& out) {
    const int figures = 5 + random.below(10); // at most 18 characters, as a field reads
    out += static_cast<char>('1' + random.below(9));
    out += '.';
    for (int i = 1; i < figures; ++i)
        out += static_cast<char>('0' + random.below(10));
    out += 'e' + std::to_string(figures - 1 + 10 + random.below(13));
}

void exponentRow(Random& random, std::string& out) {
    const int* pair = kPairs[random.below(6)];
    const int other = random.below(3); // 0: both in exponent notation
    for (int q = 0; q < 4; ++q) {
        if (q)
            out += '\t';
        if (q == pair[0] || (q == pair[1] && other == 0))
            exponentNumber(random, out);
        else if (q == pair[1])
            out += other == 1 ? "1" : std::to_string(1 + random.below(999));
        out += '\t';
        out += kUnits[q][random.below(kUnitCount[q])];
    }
    out += '\n';
}

// A text of at most 18 characters whose double is shown as it is by the row below: an exact
// tie (an odd multiple of 1/32, whose fifth decimal is a 5 and nothing after it) or one of its
// neighbours, a decimal ending in 5 at the fifth place (a double just above or below the
// half, carrying into the whole part from ….99995), or a large number.
std::string tieText(Random& random) {
    char text[64];
    const bool negative = random.below(4) == 0;
    const char* const sign = negative ? "-" : "";
    const auto whole = static_cast<long long>(random.next() >> (34 + random.below(30)));
    switch (random.below(5)) {
    case 0:
    case 1: // a tie
        std::snprintf(text, sizeof text, "%s%.5f", sign, whole + (2 * random.below(16) + 1) / 32.0);
        break;
    case 2: { // a tie's neighbour, in 17 figures
        const double tie = 1 + random.below(99) + (2 * random.below(16) + 1) / 32.0;
        std::snprintf(text, sizeof text, "%s%.17g", sign,
                      std::nextafter(tie, random.below(2) ? 0.0 : 1000.0));
        break;
    }
    case 3: { // five decimals ending in 5, or four nines and a 5
        const int tenThousandths = random.below(4) ? random.below(10000) : 9999;
        std::snprintf(text, sizeof text, "%s%lld.%04d5", sign, whole % 100000, tenThousandths);
        break;
    }
    default: // 2^64 to 1e308
        std::snprintf(text, sizeof text, "%.12e",
                      (1 + 9 * random.unit()) * std::pow(10.0, 19 + random.below(289)));
        break;
    }
    std::string out = text;
    if (out.size() > 18) // a field reads 18 characters
        out.resize(18);
    return out;
}

// x volts over 1 A is a resistance of x exactly, shown unscaled below 1000 (every negative
// one too); x volts over 1 Ω a current of x, shown unscaled from 1 A up. Now and then a result of
// -0: the quotient of a negative subnormal and 1e300, which rounds to -0.
void tieRow(Random& random, std::string& out) {
    if (random.below(50) == 0) {
        out += "-1e-320\tV\t1e300\tA\t\tx10E0\t\tW\n";
        return;
    }
    const std::string x = tieText(random);
    const double value = std::strtod(x.c_str(), nullptr);
    out += x;
    out += value < 1000 ? "\tV\t1\tA\t\tx10E0\t\tW\n" : "\tV\t\tA\t1\tx10E0\t\tW\n";
}

} // namespace

int main(int argc, char** argv) {
    const auto mode = [&](const char* name) { return std::strcmp(argv[1], name) == 0; };
    if (argc < 3 || !(mode("everyday") || mode("random") || mode("exponents") || mode("ties"))) {
        std::fprintf(stderr, "usage: make_rows everyday|random|exponents|ties COUNT [SEED]\n");
        return 2;
    }
    void (*const row)(Random&, std::string&) = mode("everyday")    ? everydayRow
                                               : mode("random")    ? randomRow
                                               : mode("exponents") ? exponentRow
                                                                   : tieRow;
    const long count = std::atol(argv[2]);
    Random random(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1);
    std::string out;
    for (long i = 0; i < count; ++i) {
        row(random, out);
        if (out.size() > (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
