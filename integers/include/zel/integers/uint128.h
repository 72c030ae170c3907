// SPDX-License-Identifier: MIT
// 64 × 64 → 128-bit products and 128 / 64-bit quotients: the compiler's 128-bit integers where
// it has them, 32-bit halves otherwise (32-bit ARM and i386 have none). Both ways are kept on
// every CPU, so that the halves can be checked against the 128-bit integers where both exist.
#pragma once

#include <cstdint>

namespace zel {

// A 128-bit whole number as its high and low 64 bits.
struct U128 {
    std::uint64_t hi, lo;
};

struct PortableWide {
    static U128 mul(std::uint64_t a, std::uint64_t b) {
        constexpr std::uint64_t kLow = 0xFFFFFFFFu;
        const std::uint64_t a0 = a & kLow, a1 = a >> 32, b0 = b & kLow, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const std::uint64_t middle = (p00 >> 32) + (p01 & kLow) + (p10 & kLow);
        return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & kLow)};
    }
    // (n.hi·2^64 + n.lo) / d for a d with its top bit set and n.hi < d, so that the quotient
    // fits in 64 bits: two steps of long division by 32-bit digits, each estimated from the
    // top digit of d and corrected at most twice.
    static std::uint64_t div(U128 n, std::uint64_t d, std::uint64_t& remainder) {
        constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
        const std::uint64_t d1 = d >> 32, d0 = d & (kBase - 1);
        auto digit = [&](std::uint64_t top, std::uint64_t next) { // top < d; next < 2^32
            std::uint64_t q = top / d1, r = top - q * d1;
            while (q >= kBase || q * d0 > ((r << 32) | next)) {
                --q;
                r += d1;
                if (r >= kBase)
                    break;
            }
            return q;
        };
        const std::uint64_t q1 = digit(n.hi, n.lo >> 32);
        const std::uint64_t middle = (n.hi << 32) + (n.lo >> 32) - q1 * d; // < d
        const std::uint64_t q0 = digit(middle, n.lo & (kBase - 1));
        remainder = (middle << 32) + (n.lo & (kBase - 1)) - q0 * d;
        return (q1 << 32) | q0;
    }
};

#ifdef __SIZEOF_INT128__
// The compiler's own 128-bit integer.
using NativeU128 = unsigned __int128;

struct Int128Wide {
    static U128 mul(std::uint64_t a, std::uint64_t b) {
        const NativeU128 p = static_cast<NativeU128>(a) * b;
        return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
    }
    static std::uint64_t div(U128 n, std::uint64_t d, std::uint64_t& remainder) {
        const NativeU128 x = (static_cast<NativeU128>(n.hi) << 64) | n.lo;
        const auto q = static_cast<std::uint64_t>(x / d);
        remainder = n.lo - q * d; // below d, so its low 64 bits are all of it: one division
        return q;
    }
};
using DefaultWide = Int128Wide;
#else
using DefaultWide = PortableWide;
#endif

// a × b, the fastest way this CPU has.
inline U128 mulWide(std::uint64_t a, std::uint64_t b) {
    return DefaultWide::mul(a, b);
}

// n / d and its remainder, for a d with its top bit set and n.hi < d: the fastest way this CPU
// has.
inline std::uint64_t divWide(U128 n, std::uint64_t d, std::uint64_t& remainder) {
    return DefaultWide::div(n, d, remainder);
}

} // namespace zel
