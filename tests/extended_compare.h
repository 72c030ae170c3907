// SPDX-License-Identifier: MIT
// The software extended format against the x87's own long double, operation by operation and
// bit for bit: random operands over the whole range, results made to fall on the denormal and
// overflow edges, and planted ties and near-ties at every rounding position. Shared by the
// test (a short run) and bench/extended_check (the full count). Only where long double is the
// x87 format and the compiler has 128-bit integers, that is on amd64.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "splitmix64.h"
#include "zel/engine/extended.h"

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && defined(__SIZEOF_INT128__)
#define ZEL_HAVE_X87_REFERENCE 1

namespace zel::test {

struct ExtendedBits {
    std::uint16_t signExponent;
    std::uint64_t significand;
    bool operator==(const ExtendedBits&) const = default;
};

inline long double nativeOf(ExtendedBits x) {
    long double value = 0;
    std::memcpy(&value, &x.significand, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &x.signExponent, 2);
    return value;
}
inline ExtendedBits bitsOf(long double value) {
    ExtendedBits x{};
    std::memcpy(&x.significand, &value, 8);
    std::memcpy(&x.signExponent, reinterpret_cast<const char*>(&value) + 8, 2);
    return x;
}
template <class Soft> ExtendedBits bitsOf(const Soft& value) {
    return {value.signExponent(), value.significand()};
}
inline std::uint64_t bitsOf(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    return bits;
}

class Random : public SplitMix64 {
public:
    using SplitMix64::SplitMix64;
    std::uint64_t below(std::uint64_t n) { return next() % n; }
    int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }
};

constexpr int kBias = 16383;
constexpr int kMaxField = 0x7FFF;

// A finite non-zero value `m` · 2^(`exponent` − 63 − bias), m ≠ 0, made canonical: normalized
// where it can be, a denormal below the smallest normal, zero or the largest exponent clipped.
inline ExtendedBits finite(bool negative, int exponent, std::uint64_t m) {
    while (!(m & (std::uint64_t{1} << 63))) {
        m <<= 1;
        --exponent;
    }
    if (exponent >= kMaxField)
        exponent = kMaxField - 1;
    if (exponent <= 0) {
        const int shift = 1 - exponent;
        m = shift >= 64 ? 0 : m >> shift;
        exponent = 0;
    }
    return {static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent), m};
}

// Significands of every shape: random, short (exact products and ties), runs of ones.
inline std::uint64_t significand(Random& random) {
    const std::uint64_t top = std::uint64_t{1} << 63;
    switch (random.below(8)) {
    case 0:
        return top | (random.next() >> random.between(1, 63)) << random.between(0, 62);
    case 1:
        return top | ((random.next() | 1) << random.between(32, 63)) >> 1;
    case 2:
        return ~std::uint64_t{0} << random.between(0, 63);
    case 3:
        return top;
    default:
        return top | random.next();
    }
}

inline ExtendedBits special(Random& random) {
    const std::uint16_t sign = random.below(2) ? 0x8000 : 0;
    switch (random.below(4)) {
    case 0:
        return {sign, 0};
    case 1:
        return {static_cast<std::uint16_t>(sign | kMaxField), std::uint64_t{1} << 63};
    case 2: // quiet NaN
        return {static_cast<std::uint16_t>(sign | kMaxField),
                std::uint64_t{3} << 62 | random.next() >> random.between(2, 63)};
    default: // signalling NaN
        return {static_cast<std::uint16_t>(sign | kMaxField),
                std::uint64_t{1} << 63 | (random.next() >> random.between(2, 63) | 1)};
    }
}

// An exponent for a result: anywhere, or close to the denormal or the overflow edge.
inline int resultExponent(Random& random) {
    switch (random.below(4)) {
    case 0:
        return random.between(-70, 3);
    case 1:
        return random.between(kMaxField - 3, kMaxField + 1);
    default:
        return random.between(-70, kMaxField + 1);
    }
}

// An exponent for the first of two factors whose product is to have the biased exponent
// `target`, such that both factors are normal.
inline int firstFactorExponent(Random& random, int target) {
    return random.between(std::max(1, target + kBias - (kMaxField - 1)),
                          std::min(kMaxField - 1, target + kBias - 1));
}

// An exponent for a divisor whose quotient is to have the biased exponent `target`, such that
// both the divisor and the dividend are normal.
inline int divisorExponent(Random& random, int target) {
    return random.between(std::max(1, 1 + kBias - target),
                          std::min(kMaxField - 1, kMaxField - 1 + kBias - target));
}

// Significand bits below a rounding position that drops `drop` bits (1 to 64): exactly half,
// or one unit on either side of it.
inline std::uint64_t plantHalf(Random& random, std::uint64_t m, int drop) {
    const std::uint64_t low = drop >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << drop) - 1;
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    return (m & ~low) | ((half + random.below(3) - 1) & low) | std::uint64_t{1} << 63;
}

struct CompareKind {
    const char* name;
    std::uint64_t count = 0;
    std::uint64_t mismatches = 0;
    std::vector<std::string> examples; // the first few, in hex
    std::vector<std::string> recorded; // "kind<TAB>operands<TAB>x87 result", as asked
};

struct CompareReport {
    std::vector<CompareKind> kinds;
    std::uint64_t count() const {
        std::uint64_t n = 0;
        for (const auto& k : kinds)
            n += k.count;
        return n;
    }
    std::uint64_t mismatches() const {
        std::uint64_t n = 0;
        for (const auto& k : kinds)
            n += k.mismatches;
        return n;
    }
    std::string summary() const {
        std::string text;
        char line[160];
        for (const auto& k : kinds) {
            std::snprintf(line, sizeof line, "%-16s %12llu operations, %llu mismatches\n", k.name,
                          static_cast<unsigned long long>(k.count),
                          static_cast<unsigned long long>(k.mismatches));
            text += line;
            for (const auto& e : k.examples)
                text += "    " + e + "\n";
        }
        return text;
    }
};

inline std::string hex(ExtendedBits x) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", x.signExponent,
                  static_cast<unsigned long long>(x.significand));
    return text;
}
inline std::string hex(std::uint64_t x) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(x));
    return text;
}
inline std::string hex(std::uint32_t x) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", x);
    return text;
}

// Counts one operation; `operands` (called only when needed) gives its operands in hex.
template <class Expected, class Got, class Operands>
void tally(CompareKind& kind, Operands operands, const Expected& expected, const Got& got,
           std::size_t record) {
    ++kind.count;
    if (kind.recorded.size() < record)
        kind.recorded.push_back(std::string(kind.name) + "\t" + operands() + "\t" + hex(expected));
    if (expected == got)
        return;
    if (++kind.mismatches <= 5)
        kind.examples.push_back(operands() + " x87 " + hex(expected) + " soft " + hex(got));
}

// A NaN or an infinity against another, or against a finite value of any size, either way round.
inline void specialOperands(Random& random, bool negative, ExtendedBits& a, ExtendedBits& b) {
    a = special(random);
    b = random.below(2) ? special(random)
                        : finite(negative, random.between(-70, kMaxField), significand(random));
    if (random.below(2))
        std::swap(a, b);
}

// Each operand pair of a multiplication: a mix of the shapes above.
inline void multiplicands(Random& random, ExtendedBits& a, ExtendedBits& b) {
    const bool negA = random.below(2), negB = random.below(2);
    switch (random.below(16)) {
    case 0:
        specialOperands(random, negB, a, b);
        return;
    case 1:
    case 2: { // a tie or a near-tie at a denormal's rounding position: a × a power of two
        const int shift = random.between(1, 66);
        const std::uint64_t m = plantHalf(random, significand(random), std::min(shift, 64));
        const int ea = random.between(1, kBias - shift);
        a = finite(negA, ea, m);
        b = finite(negB, 1 - shift - ea + kBias, std::uint64_t{1} << 63);
        return;
    }
    case 3:
    case 4: { // 33-bit odd significands: the product is exact in 65 or 66 bits, often a tie
        const std::uint64_t ma = (random.next() >> 31 | std::uint64_t{1} << 32 | 1) << 31;
        const std::uint64_t mb = (random.next() >> 31 | std::uint64_t{1} << 32 | 1) << 31;
        const int target =
            random.below(4) ? random.between(1, kMaxField - 1) : resultExponent(random);
        const int ea = firstFactorExponent(random, target);
        a = finite(negA, ea, ma);
        b = finite(negB, target - ea + kBias, mb);
        return;
    }
    case 5: { // a denormal factor
        a = finite(negA, random.between(-63, 0), significand(random));
        b = finite(negB, random.between(1, kMaxField - 1), significand(random));
        return;
    }
    default: { // results aimed anywhere, at the edges most of all
        const int target = resultExponent(random);
        const int ea = firstFactorExponent(random, target);
        a = finite(negA, ea, significand(random));
        b = finite(negB, target - ea + kBias, significand(random));
        return;
    }
    }
}

// Near-ties of a quotient: a / b lies 1/(b · 2^65) above or below a point halfway between two
// 64-bit significands, which only the remainder of the division tells apart from the tie.
inline void nearTieQuotient(Random& random, std::uint64_t& a, std::uint64_t& b) {
    using U = unsigned __int128;
    const U mask = (U{1} << 65) - 1;
    for (;;) {
        b = random.next() | std::uint64_t{1} << 63 | 1;
        U inverse = b; // b^-1 modulo 2^65, by Newton's iteration
        for (int i = 0; i < 6; ++i)
            inverse = (inverse * ((U{2} - U{b} * inverse) & mask)) & mask;
        const bool above = random.below(2);
        const U t = (above ? (U{0} - inverse) : inverse) & mask; // b · t ≡ ∓1
        if (t < (U{1} << 64))
            continue;
        // a = (b · t ± 1) / 2^65, without the 129-bit product.
        const U s = U{b} * static_cast<std::uint64_t>(t) + (above ? 1 : U{0} - 1);
        a = static_cast<std::uint64_t>(((s >> 1) + (U{b} << 63)) >> 64);
        return;
    }
}

inline void dividends(Random& random, ExtendedBits& a, ExtendedBits& b) {
    const bool negA = random.below(2), negB = random.below(2);
    switch (random.below(16)) {
    case 0:
        specialOperands(random, negB, a, b);
        return;
    case 1:
    case 2: { // a tie or a near-tie at a denormal's rounding position: a ÷ a power of two
        const int shift = random.between(1, 66);
        const std::uint64_t m = plantHalf(random, significand(random), std::min(shift, 64));
        const int ea = random.between(1, kBias + 1 - shift);
        a = finite(negA, ea, m);
        b = finite(negB, ea - (1 - shift) + kBias, std::uint64_t{1} << 63);
        return;
    }
    case 3:
    case 4:
    case 5: {
        std::uint64_t ma = 0, mb = 0;
        nearTieQuotient(random, ma, mb);
        const int target =
            random.below(4) ? random.between(1, kMaxField - 1) : resultExponent(random);
        const int eb = divisorExponent(random, target);
        // a's leading bit may sit below bit 63: finite() normalizes it, exactly.
        a = finite(negA, target + eb - kBias, ma);
        b = finite(negB, eb, mb);
        return;
    }
    case 6:
        a = finite(negA, random.between(1, kMaxField - 1), significand(random));
        b = finite(negB, random.between(-63, 0), significand(random));
        if (random.below(2))
            std::swap(a, b);
        return;
    default: {
        const int target = resultExponent(random);
        const int eb = divisorExponent(random, target);
        a = finite(negA, target + eb - kBias, significand(random));
        b = finite(negB, eb, significand(random));
        return;
    }
    }
}

// An extended value to narrow: around double's range, its subnormals and its overflow, with
// ties and near-ties at the bit where the narrowing rounds.
inline ExtendedBits toNarrow(Random& random) {
    const bool negative = random.below(2);
    switch (random.below(8)) {
    case 0:
        return random.below(2)
                   ? special(random)
                   : finite(negative, random.between(-63, kMaxField - 1), significand(random));
    case 1:
    case 2:
    case 3: {
        const int exponent = random.between(-1022 - 56, 1024); // unbiased
        const int drop = exponent >= -1022 ? 11 : 11 + (-1022 - exponent);
        return finite(negative, exponent + kBias,
                      plantHalf(random, significand(random), std::min(drop, 64)));
    }
    default:
        return finite(negative, random.between(-1022 - 70, 1030) + kBias, significand(random));
    }
}

inline double randomDouble(Random& random) {
    switch (random.below(4)) {
    case 0: // subnormal, or near the ends of the range
        return std::bit_cast<double>((random.next() >> 12) |
                                     (random.below(2) ? std::uint64_t{0x7FE} << 52 : 0) |
                                     (random.next() & (std::uint64_t{1} << 63)));
    case 1: // NaN, infinity or zero
        switch (random.below(3)) {
        case 0:
            return std::bit_cast<double>(std::uint64_t{0x7FF} << 52 | (random.next() >> 12 | 1) |
                                         (random.next() & (std::uint64_t{1} << 63)));
        case 1:
            return random.below(2) ? HUGE_VAL : -HUGE_VAL;
        default:
            return random.below(2) ? 0.0 : -0.0;
        }
    default:
        return std::bit_cast<double>(random.next());
    }
}

inline float randomFloat(Random& random) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random.next());
    switch (random.below(4)) {
    case 0:
        return std::bit_cast<float>(bits & 0x807FFFFFu); // subnormal or zero
    case 1:
        return std::bit_cast<float>(bits | 0x7F800000u); // NaN or infinity
    default:
        return std::bit_cast<float>(bits);
    }
}

// A positive double and its square root's neighbourhood: random, subnormal, and squares of
// points just beside the midpoints between two doubles.
inline double radicand(Random& random) {
    switch (random.below(4)) {
    case 0: { // the double nearest the square of a midpoint, and its neighbours
        const double root = std::bit_cast<double>(
            random.next() >> 12 | static_cast<std::uint64_t>(random.between(300, 1700)) << 52);
        const long double midpoint =
            (static_cast<long double>(root) + std::nextafter(root, HUGE_VAL)) / 2;
        const double square = static_cast<double>(midpoint * midpoint);
        const std::uint64_t bits = bitsOf(square) + random.below(3) - 1;
        return std::bit_cast<double>(bits);
    }
    case 1:
        return randomDouble(random);
    default:
        return std::bit_cast<double>(random.next() >> 1);
    }
}

// `perKind` operations of each kind, against the x87 (and, for the root, the SSE2 unit); the
// first `record` of each kind are kept as lines of tests/data/x87.tsv.
template <class Soft>
CompareReport compareWithX87(std::uint64_t perKind, std::uint64_t seed, std::size_t record = 0) {
    CompareReport report;
    for (const char* name :
         {"widen double", "widen float", "multiply", "divide", "narrow", "rescale", "square root"})
        report.kinds.push_back({name, 0, 0, {}, {}});
    Random random(seed);
    for (std::uint64_t i = 0; i < perKind; ++i) {
        const double d = randomDouble(random);
        tally(
            report.kinds[0], [&] { return hex(bitsOf(d)); }, bitsOf(static_cast<long double>(d)),
            bitsOf(Soft(d)), record);

        const float f = randomFloat(random);
        tally(
            report.kinds[1], [&] { return hex(std::bit_cast<std::uint32_t>(f)); },
            bitsOf(static_cast<long double>(f)), bitsOf(Soft(f)), record);

        ExtendedBits a, b;
        auto pair = [&] { return hex(a) + " " + hex(b); };
        multiplicands(random, a, b);
        tally(report.kinds[2], pair, bitsOf(nativeOf(a) * nativeOf(b)),
              bitsOf(Soft::fromBits(a.signExponent, a.significand) *
                     Soft::fromBits(b.signExponent, b.significand)),
              record);

        dividends(random, a, b);
        tally(report.kinds[3], pair, bitsOf(nativeOf(a) / nativeOf(b)),
              bitsOf(Soft::fromBits(a.signExponent, a.significand) /
                     Soft::fromBits(b.signExponent, b.significand)),
              record);

        const ExtendedBits x = toNarrow(random);
        tally(
            report.kinds[4], [&] { return hex(x); }, bitsOf(static_cast<double>(nativeOf(x))),
            bitsOf(Soft::fromBits(x.signExponent, x.significand).toDouble()), record);

        // What a display does: a double times or over a factor, in extended, narrowed.
        static constexpr double kFactors[] = {1000.0, 1000000.0, 1000000000.0};
        const double factor = kFactors[random.below(3)];
        const double value = randomDouble(random);
        const bool multiply = random.below(2);
        const long double wide = static_cast<long double>(value);
        const double expected = static_cast<double>(multiply ? wide * factor : wide / factor);
        const double got =
            (multiply ? Soft(value) * Soft(factor) : Soft(value) / Soft(factor)).toDouble();
        tally(
            report.kinds[5],
            [&] { return hex(bitsOf(value)) + (multiply ? " * " : " / ") + hex(bitsOf(factor)); },
            bitsOf(expected), bitsOf(got), record);

#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ == 0
        const double r = radicand(random);
        tally(
            report.kinds[6], [&] { return hex(bitsOf(r)); }, bitsOf(std::sqrt(r)),
            bitsOf(softSquareRoot(r)), record);
#endif
    }
    return report;
}

} // namespace zel::test

#endif
