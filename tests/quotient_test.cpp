// SPDX-License-Identifier: MIT
// The double nearest a quotient: the check of a guess, both ways, against the long division,
// for guesses right, a few units in the last place off, and far off, and for exact halves.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "splitmix64.h"
#include "zel/integers/quotient.h"

namespace {

using namespace zel;

template <class Way> void expectAgrees(U128 n, std::uint64_t d, double guess) {
    const double want = nearestQuotient(n, d);
    const double got = Way::checked(n, d, guess);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
        << n.hi << ":" << n.lo << " / " << d << ", guess " << guess;
}

// Values of pairs in parallel, wi·wj / (wi + wj), for parts of 1 to 18 digits, each checked
// from the doubles' guess and from guesses up to three units off either way.
template <class Way> void checkParallelPairs() {
    test::SplitMix64 random(34);
    for (int k = 0; k < 400000; ++k) {
        const int digits = 1 + static_cast<int>(random.next() % 18);
        const std::uint64_t top = static_cast<std::uint64_t>(std::pow(10.0, digits));
        const std::uint64_t a = 1 + random.next() % top, b = 1 + random.next() % top;
        const U128 n = mulWide(a, b);
        const double x = static_cast<double>(a), y = static_cast<double>(b);
        const double guess = x * y / (x + y);
        expectAgrees<Way>(n, a + b, guess);
        const auto off = static_cast<std::int64_t>(random.next() % 7) - 3;
        expectAgrees<Way>(n, a + b,
                          std::bit_cast<double>(std::bit_cast<std::uint64_t>(guess) + off));
    }
}

template <class Way> void checkEdges() {
    // Exact halves between two doubles, either way to the even one: (2m + 1) / 2 for m of 53
    // bits, and the same scaled by powers of two.
    test::SplitMix64 random(35);
    for (int k = 0; k < 20000; ++k) {
        const std::uint64_t m = (std::uint64_t{1} << 52) | (random.next() >> 12);
        const int scale = static_cast<int>(random.next() % 8);
        const U128 n = mulWide(2 * m + 1, std::uint64_t{1} << scale);
        const std::uint64_t d = std::uint64_t{2} << scale;
        for (const double guess : {static_cast<double>(m), static_cast<double>(m + 1),
                                   static_cast<double>(m - 1), static_cast<double>(m + 2)})
            expectAgrees<Way>(n, d, guess);
    }
    // Powers of two and their neighbours, where the spacing of the doubles changes.
    for (int e = 0; e < 60; ++e)
        for (const std::int64_t delta : {-2, -1, 0, 1, 2}) {
            const std::uint64_t d = 3;
            const U128 n =
                mulWide((std::uint64_t{1} << e) + static_cast<std::uint64_t>(delta + 2), d);
            const double q = nearestQuotient(n, d);
            for (const double guess : {q, std::nextafter(q, 0.0), std::nextafter(q, 1e300)})
                expectAgrees<Way>(n, d, guess);
        }
    // Guesses that are no guesses: the long division answers.
    const U128 n = mulWide(470000, 2200000);
    for (const double guess : {0.0, -1.0, 1e300, 1e-300, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN(), 5e-324})
        expectAgrees<Way>(n, 2670000, guess);
}

TEST(Quotient, ThePortableCheckAgreesWithTheLongDivision) {
    checkParallelPairs<PortableQuotient>();
    checkEdges<PortableQuotient>();
}

#ifdef __SIZEOF_INT128__
TEST(Quotient, TheCheckInNativeIntegersAgreesWithTheLongDivision) {
    checkParallelPairs<Int128Quotient>();
    checkEdges<Int128Quotient>();
}
#endif

} // namespace
