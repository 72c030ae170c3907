// SPDX-License-Identifier: MIT
// The four-decimal texts of the display against the C++ library's own fixed-point conversion, on
// generated doubles of every kind that decides a digit: for the engine's test (a few million)
// and bench/display_check (as many as asked for).
#pragma once

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "splitmix64.h"
#include "zel/engine/display.h"

namespace zel::test {

// The kinds of values, each a share of the count.
enum class DisplayKind {
    Bits,     // any finite bit pattern: subnormals, the whole range, beyond 2^127
    Scaled,   // 53 random bits times 2^-120 … 2^80: every path of the formatter
    Everyday, // decimals of up to 10 figures, as results come out of a calculation
    Tie,      // odd multiples of 1/32 (exactly five decimals, the last a 5), and their neighbours
    NearTie,  // the doubles nearest to d…d.dddd5 (just above or below a half), and neighbours
};
inline constexpr std::array kDisplayKinds = {DisplayKind::Bits, DisplayKind::Scaled,
                                             DisplayKind::Everyday, DisplayKind::Tie,
                                             DisplayKind::NearTie};
inline constexpr std::array<std::string_view, 5> kDisplayKindNames = {
    "random bit patterns", "random mantissas, scaled", "everyday decimals", "exact ties",
    "next to ties"};

// The i-th value of a kind; signs at random. Never an infinity or a NaN.
inline double displayValue(DisplayKind kind, SplitMix64& random) {
    const std::uint64_t r = random.next();
    const bool negative = (r & 1) != 0;
    double value = 0.0;
    switch (kind) {
    case DisplayKind::Bits: {
        std::uint64_t bits = random.next();
        if (((bits >> 52) & 0x7FF) == 0x7FF)
            bits &= ~(std::uint64_t{1} << 62); // an infinity or a NaN: halve the exponent
        return std::bit_cast<double>(bits);
    }
    case DisplayKind::Scaled:
        value = std::ldexp(static_cast<double>(random.next() >> 11),
                           static_cast<int>((r >> 1) % 201) - 173);
        break;
    case DisplayKind::Everyday: {
        static constexpr double kTens[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
        const auto figures = random.next() % 10000000000u;
        value = static_cast<double>(figures) / kTens[(r >> 1) % 11];
        break;
    }
    case DisplayKind::Tie:
    case DisplayKind::NearTie: {
        // A whole part of at most 47 bits, so that whole·32 + odd fits a double's 53.
        const std::uint64_t whole = random.next() >> (17 + (r >> 1) % 47);
        if (kind == DisplayKind::Tie) {
            value = static_cast<double>(whole * 32 + (2 * ((r >> 8) % 16) + 1)) / 32.0;
        } else {
            const std::uint64_t tenThousandths = (r >> 8) % 10000; // …9999 carries
            value =
                static_cast<double>(whole) + static_cast<double>(2 * tenThousandths + 1) / 20000.0;
        }
        const int step = static_cast<int>((r >> 16) % 3); // the value or a neighbour
        if (step == 1)
            value = std::nextafter(value, 0.0);
        else if (step == 2)
            value = std::nextafter(value, 1e300);
        break;
    }
    }
    return negative ? -value : value;
}

// What the library writes: the same as "%4.4f" in the C locale.
inline std::string_view libraryText(double value, char (&buffer)[400]) {
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

struct DisplayReport {
    std::array<std::uint64_t, 5> counts{}, mismatches{};
    std::vector<std::string> firstMismatches; // up to 10, value in hex, ours, the library's
    std::uint64_t totalMismatches() const {
        std::uint64_t n = 0;
        for (const auto m : mismatches)
            n += m;
        return n;
    }
};

// `perKind` values of each kind from `seed`.
inline DisplayReport compareDisplayTexts(std::uint64_t perKind, std::uint64_t seed) {
    DisplayReport report;
    SplitMix64 random(seed);
    char expected[400];
    for (std::size_t k = 0; k < kDisplayKinds.size(); ++k) {
        for (std::uint64_t i = 0; i < perKind; ++i) {
            const double value = displayValue(kDisplayKinds[k], random);
            const DisplayText ours(value);
            const std::string_view theirs = libraryText(value, expected);
            ++report.counts[k];
            if (ours.view() != theirs) {
                ++report.mismatches[k];
                if (report.firstMismatches.size() < 10) {
                    char hex[32];
                    std::snprintf(hex, sizeof hex, "%a", value);
                    report.firstMismatches.push_back(std::string(hex) + ": " +
                                                     std::string(ours.view()) + " instead of " +
                                                     std::string(theirs));
                }
            }
        }
    }
    return report;
}

} // namespace zel::test
