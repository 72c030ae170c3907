// SPDX-License-Identifier: MIT
// The double nearest a quotient of whole numbers, an exact half to even: the same bits on every
// CPU, which the arithmetic of doubles does not promise (the x87 rounds a quotient twice).
// nearestQuotient works it out by long division; checkedQuotient takes a guess from the
// doubles, proves it in whole numbers, and divides only where the guess is not the answer. Both
// ways of the check are kept on every CPU, as uint128.h keeps both ways of the multiply.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "zel/integers/uint128.h"

namespace zel {

// n / d as the nearest double, for 0 < d and 1/2 <= n / d < 2^63: the quotient and 63 bits of
// fraction by long division, then rounded.
inline double nearestQuotient(U128 n, std::uint64_t d) {
    const int shift = std::countl_zero(d); // normalized, as a long division wants
    const std::uint64_t dn = d << shift;
    const U128 top{shift ? (n.hi << shift) | (n.lo >> (64 - shift)) : n.hi, n.lo << shift};
    std::uint64_t r = 0;
    const std::uint64_t q = DefaultWide::div(top, dn, r);
    // q < 2^k: k more bits of fraction keep the scaled quotient below 2^63.
    const int k = 63 - (64 - std::countl_zero(q));
    std::uint64_t rest = 0;
    const std::uint64_t fraction = k ? DefaultWide::div({r >> (64 - k), r << k}, dn, rest) : 0;
    const std::uint64_t scaled = (k ? q << k : q) | fraction;
    const bool sticky = (k ? rest : r) != 0;
    const int drop = (64 - std::countl_zero(scaled)) - 53;
    std::uint64_t mantissa = scaled >> drop;
    const std::uint64_t dropped = scaled & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    if (dropped > half || (dropped == half && (sticky || (mantissa & 1))))
        ++mantissa;
    return std::ldexp(static_cast<double>(mantissa), drop - k);
}

namespace quotient_detail {

inline int bitLength(U128 x) {
    return x.hi ? 128 - std::countl_zero(x.hi) : 64 - std::countl_zero(x.lo);
}

inline U128 shiftLeft(U128 x, int k) { // 0 <= k < 128, no bit lost
    if (k == 0)
        return x;
    if (k >= 64)
        return {x.lo << (k - 64), 0};
    return {(x.hi << k) | (x.lo >> (64 - k)), x.lo << k};
}

inline U128 minus(U128 a, U128 b) { // modulo 2^128
    return {a.hi - b.hi - (a.lo < b.lo), a.lo - b.lo};
}

inline bool below(U128 a, U128 b) {
    return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
}

} // namespace quotient_detail

// Both ways of checkedQuotient below: nearestQuotient(n, d), for 0 < d and 1/2 <= n / d < 2^63,
// from a `guess` that is near it (within a unit in the last place or two). With guess = m · 2^e,
// the guess is the answer when n / d lies between its midpoints with the neighbouring doubles,
// (2m ± 1) · 2^(e − 1): when r = n · 2^(1 − e) − 2m · d lies within ±d, a tie going to the even
// m. At most two steps either way mend a guess; past a power of two the spacing changes, and
// there, as for a guess too far off, the long division decides.
struct PortableQuotient {
    static double checked(U128 n, std::uint64_t d, double guess) {
        using namespace quotient_detail;
        constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(guess);
        const int biased = static_cast<int>(bits >> 52); // with the sign: a negative guess fails
        if (biased == 0 || biased >= 0x7FF)
            return nearestQuotient(n, d);
        std::uint64_t m = (bits & (kHidden - 1)) | kHidden;
        const int s = 1 - (biased - 1075);    // r = n · 2^s − 2m · d, or n − 2m · d · 2^-s
        const U128 twice = mulWide(2 * m, d); // below 2^54 · 2^64
        U128 r, width;
        if (s >= 0) {
            if (s >= 128 || bitLength(n) + s > 125 || bitLength(twice) > 125)
                return nearestQuotient(n, d);
            r = minus(shiftLeft(n, s), twice);
            width = {0, d};
        } else {
            if (bitLength(twice) - s > 125 || bitLength(n) > 125 ||
                64 - std::countl_zero(d) - s > 125)
                return nearestQuotient(n, d);
            r = minus(n, shiftLeft(twice, -s));
            width = shiftLeft({0, d}, -s);
        }
        for (int step = 0; step < 3 && m > kHidden && m < 2 * kHidden - 1; ++step) {
            const bool negative = r.hi >> 63;
            const U128 size = negative ? minus({0, 0}, r) : r; // |r|
            const bool even = (m & 1) == 0;
            if (below(size, width) || (!below(width, size) && even))
                return std::bit_cast<double>((static_cast<std::uint64_t>(biased) << 52) |
                                             (m & (kHidden - 1)));
            const U128 twoWidths = shiftLeft(width, 1);
            if (negative) {
                --m;
                r = minus(r, minus({0, 0}, twoWidths));
            } else {
                ++m;
                r = minus(r, twoWidths);
            }
        }
        return nearestQuotient(n, d);
    }
};

#ifdef __SIZEOF_INT128__
// The same in the compiler's own 128-bit integers.
struct Int128Quotient {
    static double checked(U128 n, std::uint64_t d, double guess) {
        using W = unsigned __int128;
        using S = __int128;
        constexpr std::uint64_t kHidden = std::uint64_t{1} << 52;
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(guess);
        const int biased = static_cast<int>(bits >> 52);
        const int s = 1 - (biased - 1075);
        if (biased == 0 || biased >= 0x7FF || s > 60 || s < -60)
            return nearestQuotient(n, d);
        std::uint64_t m = (bits & (kHidden - 1)) | kHidden;
        const W whole = (static_cast<W>(n.hi) << 64) | n.lo;
        const W twice = static_cast<W>(2 * m) * d; // below 2^117
        S r, width;
        if (s >= 0) {
            if (whole >> (125 - s))
                return nearestQuotient(n, d);
            r = static_cast<S>(whole << s) - static_cast<S>(twice);
            width = static_cast<S>(d);
        } else {
            if (twice >> (125 + s) || whole >> 125)
                return nearestQuotient(n, d);
            r = static_cast<S>(whole) - static_cast<S>(twice << -s);
            width = static_cast<S>(static_cast<W>(d) << -s);
        }
        for (int step = 0; step < 3 && m > kHidden && m < 2 * kHidden - 1; ++step) {
            const S size = r < 0 ? -r : r;
            if (size < width || (size == width && (m & 1) == 0))
                return std::bit_cast<double>((static_cast<std::uint64_t>(biased) << 52) |
                                             (m & (kHidden - 1)));
            if (r < 0) {
                --m;
                r += 2 * width;
            } else {
                ++m;
                r -= 2 * width;
            }
        }
        return nearestQuotient(n, d);
    }
};
using DefaultQuotient = Int128Quotient;
#else
using DefaultQuotient = PortableQuotient;
#endif

// n / d as the nearest double, from a guess near it, the fastest way this CPU has.
inline double checkedQuotient(U128 n, std::uint64_t d, double guess) {
    return DefaultQuotient::checked(n, d, guess);
}

} // namespace zel
