// SPDX-License-Identifier: MIT
// The 80-bit extended format that the formulas are evaluated in (64-bit significand, 15-bit
// exponent), with exactly the operations the engine needs: widening a float or a double,
// multiplication, division and narrowing to double, each giving what the x87 gives.
//   `Extended` is the compiler's long double where that is the x87 format, and SoftExtended
//   (integer arithmetic) elsewhere, so that every CPU shows the same digits.
// `squareRoot` is the correctly rounded root of a double, on every CPU.
#pragma once

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "zel/integers/uint128.h"

namespace zel {

// The x87 extended format in integers, laid out as the x87 stores it: sign and 15-bit biased
// exponent, and a 64-bit significand whose top bit is explicit (clear only for zero and the
// denormals). Results are rounded once, to nearest with ties to even, with gradual underflow
// and overflow to infinity; NaNs are chosen and quieted as the x87 chooses them.
template <class Wide = DefaultWide> class SoftExtended {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

    constexpr SoftExtended() = default; // +0

    static constexpr SoftExtended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.signExponent_ = signExponent;
        x.significand_ = significand;
        return x;
    }
    constexpr std::uint16_t signExponent() const { return signExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }

    explicit SoftExtended(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        const std::uint16_t sign = (bits >> 63) ? kSignBit : 0;
        const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF)
            *this = special(sign, fraction << 11);
        else if (exponent != 0)
            *this = fromBits(sign | static_cast<std::uint16_t>(exponent - 1023 + kBias),
                             kTopBit | fraction << 11);
        else if (fraction != 0) // a subnormal double is a normal extended number
            *this = normal(sign, kBias - 1023 + 1 - 52 + 63, fraction);
        else
            *this = fromBits(sign, 0);
    }

    explicit SoftExtended(float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const std::uint16_t sign = (bits >> 31) ? kSignBit : 0;
        const int exponent = static_cast<int>((bits >> 23) & 0xFF);
        const std::uint64_t fraction = bits & ((std::uint32_t{1} << 23) - 1);
        if (exponent == 0xFF)
            *this = special(sign, fraction << 40);
        else if (exponent != 0)
            *this = fromBits(sign | static_cast<std::uint16_t>(exponent - 127 + kBias),
                             kTopBit | fraction << 40);
        else if (fraction != 0)
            *this = normal(sign, kBias - 127 + 1 - 23 + 63, fraction);
        else
            *this = fromBits(sign, 0);
    }

    friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
        const std::uint16_t sign = (a.signExponent_ ^ b.signExponent_) & kSignBit;
        if (a.isNaN() || b.isNaN())
            return pickNaN(a, b);
        if (a.isInfinite() || b.isInfinite())
            return a.isZero() || b.isZero() ? indefinite() : infinity(sign);
        if (a.isZero() || b.isZero())
            return fromBits(sign, 0);
        int ea = 0, eb = 0;
        const std::uint64_t ma = a.normalized(ea), mb = b.normalized(eb);
        U128 product = Wide::mul(ma, mb); // in [2^126, 2^128)
        int exponent = ea + eb - kBias + 1;
        if (!(product.hi & kTopBit)) {
            product = {product.hi << 1 | product.lo >> 63, product.lo << 1};
            --exponent;
        }
        return round(sign, exponent, product);
    }

    friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
        const std::uint16_t sign = (a.signExponent_ ^ b.signExponent_) & kSignBit;
        if (a.isNaN() || b.isNaN())
            return pickNaN(a, b);
        if (a.isInfinite())
            return b.isInfinite() ? indefinite() : infinity(sign);
        if (b.isInfinite())
            return fromBits(sign, 0);
        if (b.isZero())
            return a.isZero() ? indefinite() : infinity(sign);
        if (a.isZero())
            return fromBits(sign, 0);
        int ea = 0, eb = 0;
        const std::uint64_t ma = a.normalized(ea), mb = b.normalized(eb);
        // The quotient's 64 bits, one more, and whether anything is left over: all that
        // rounding to nearest needs.
        std::uint64_t remainder = 0;
        U128 bits;
        int exponent = ea - eb + kBias;
        if (ma >= mb) { // 1 ≤ ma/mb < 2: a leading 1, then 64 bits of fraction
            const std::uint64_t q = Wide::div({ma - mb, 0}, mb, remainder);
            bits = {kTopBit | q >> 1, q << 63};
        } else { // 1/2 < ma/mb < 1: 64 bits, then one more from the remainder
            const std::uint64_t q = Wide::div({ma, 0}, mb, remainder);
            const bool half = (remainder >> 63) || (remainder << 1) >= mb;
            remainder = (remainder << 1) - (half ? mb : 0);
            bits = {q, half ? kTopBit : 0};
            --exponent;
        }
        bits.lo |= remainder != 0;
        return round(sign, exponent, bits);
    }

    // As the x87 stores a double: one rounding from the 64-bit significand to double's 53
    // bits, or fewer for double's subnormals.
    double toDouble() const {
        const std::uint64_t sign = static_cast<std::uint64_t>(signExponent_ >> 15) << 63;
        if (isNaN())
            return std::bit_cast<double>(sign | std::uint64_t{0x7FF8} << 48 |
                                         ((significand_ >> 11) & ((std::uint64_t{1} << 52) - 1)));
        if (isInfinite())
            return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52);
        if (isZero())
            return std::bit_cast<double>(sign);
        int exponent = 0; // of the leading bit, unbiased
        const std::uint64_t m = normalized(exponent);
        exponent -= kBias;
        if (exponent > 1023)
            return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52);
        // Bits to drop: 11 for a normal double, more below double's smallest normal.
        const int drop = exponent >= -1022 ? 11 : 11 + (-1022 - exponent);
        std::uint64_t kept = 0;
        bool up = false;
        if (drop < 64) {
            kept = m >> drop;
            const std::uint64_t rest = m & ((std::uint64_t{1} << drop) - 1);
            const std::uint64_t half = std::uint64_t{1} << (drop - 1);
            up = rest > half || (rest == half && (kept & 1));
        } else {
            up = drop == 64 && m > kTopBit; // at least half of the smallest subnormal
        }
        // The biased exponent goes in below the kept bits' leading 1, so that a carry out of
        // the rounding, or a subnormal that rounds up to the smallest normal, moves into it.
        const std::uint64_t base =
            exponent >= -1022 ? static_cast<std::uint64_t>(exponent + 1023 - 1) << 52 : 0;
        const std::uint64_t bits = base + kept + (up ? 1 : 0);
        if ((bits >> 52) >= 0x7FF)
            return std::bit_cast<double>(sign | std::uint64_t{0x7FF} << 52);
        return std::bit_cast<double>(sign | bits);
    }

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signExponent_ = 0;

    constexpr int exponentField() const { return signExponent_ & kMaxExponent; }
    constexpr bool isNaN() const {
        return exponentField() == kMaxExponent && (significand_ << 1) != 0;
    }
    constexpr bool isInfinite() const {
        return exponentField() == kMaxExponent && (significand_ << 1) == 0;
    }
    constexpr bool isZero() const { return exponentField() == 0 && significand_ == 0; }

    // The significand with its top bit set, and the biased exponent of that bit (below 1 for
    // a denormal). Only for finite non-zero values.
    std::uint64_t normalized(int& exponent) const {
        const int shift = std::countl_zero(significand_);
        exponent = (exponentField() == 0 ? 1 : exponentField()) - shift;
        return significand_ << shift;
    }

    // `m` (non-zero) times 2 to the power `exponent` − 63 − bias, given exactly.
    static SoftExtended normal(std::uint16_t sign, int exponent, std::uint64_t m) {
        const int shift = std::countl_zero(m);
        return fromBits(sign | static_cast<std::uint16_t>(exponent - shift), m << shift);
    }
    static SoftExtended infinity(std::uint16_t sign) {
        return fromBits(sign | kMaxExponent, kTopBit);
    }
    // What the x87 gives for an invalid operation: a negative quiet NaN.
    static SoftExtended indefinite() {
        return fromBits(kSignBit | kMaxExponent, kTopBit | kQuietBit);
    }
    // A NaN or an infinity from a narrower format whose fraction, moved up to ours, is `m`.
    static SoftExtended special(std::uint16_t sign, std::uint64_t m) {
        return fromBits(sign | kMaxExponent, kTopBit | (m != 0 ? kQuietBit | m : 0));
    }
    // Of two NaNs a quiet one wins over a signalling one, then the larger significand, then
    // the positive sign; the result is always quiet.
    static SoftExtended pickNaN(const SoftExtended& a, const SoftExtended& b) {
        const SoftExtended* pick = &a;
        if (!a.isNaN())
            pick = &b;
        else if (b.isNaN()) {
            const bool quietA = a.significand_ & kQuietBit, quietB = b.significand_ & kQuietBit;
            if (quietA != quietB)
                pick = quietB ? &b : &a;
            else if (a.significand_ != b.significand_)
                pick = b.significand_ > a.significand_ ? &b : &a;
            else
                pick = (b.signExponent_ & kSignBit) ? &a : &b;
        }
        return fromBits(pick->signExponent_, pick->significand_ | kQuietBit);
    }

    // Rounds `bits` (top bit set) times 2 to the power `exponent` − 127 − bias once: to 64 bits
    // for a normal result, to fewer for a denormal, ties to even.
    static SoftExtended round(std::uint16_t sign, int exponent, U128 bits) {
        if (exponent >= kMaxExponent)
            return infinity(sign);
        if (exponent <= 0) { // denormal: shift right, keeping whether anything fell off
            const int shift = 1 - exponent;
            bool sticky = false;
            if (shift >= 128) {
                sticky = bits.hi | bits.lo;
                bits = {0, 0};
            } else if (shift >= 64) {
                sticky = bits.lo != 0 || (shift > 64 && (bits.hi << (128 - shift)) != 0);
                bits = {0, shift == 64 ? bits.hi : bits.hi >> (shift - 64)};
            } else {
                sticky = (bits.lo << (64 - shift)) != 0;
                bits = {bits.hi >> shift, bits.hi << (64 - shift) | bits.lo >> shift};
            }
            bits.lo |= sticky;
            exponent = 0;
        }
        std::uint64_t m = bits.hi;
        const bool half = bits.lo & kTopBit, more = (bits.lo << 1) != 0;
        if (half && (more || (m & 1))) {
            if (++m == 0) { // carried out: 2^64 is 2^63 one exponent up
                m = kTopBit;
                if (++exponent >= kMaxExponent)
                    return infinity(sign);
            }
        }
        if (exponent == 0 && (m & kTopBit)) // a denormal that rounded up to the smallest normal
            exponent = 1;
        return fromBits(sign | static_cast<std::uint16_t>(exponent), m);
    }
};

// The calculator's extended type: the compiler's own where it is the x87 format.
class X87Extended {
public:
    explicit X87Extended(double value) : value_(value) {}
    explicit X87Extended(float value) : value_(value) {}
    friend X87Extended operator*(X87Extended a, X87Extended b) {
        return X87Extended(a.value_ * b.value_);
    }
    friend X87Extended operator/(X87Extended a, X87Extended b) {
        return X87Extended(a.value_ / b.value_);
    }
    double toDouble() const {
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
        // Where doubles are held in x87 registers (i386), only a store rounds to double.
        volatile double stored = static_cast<double>(value_);
        return stored;
#else
        return static_cast<double>(value_);
#endif
    }

private:
    explicit X87Extended(long double value) : value_(value) {}
    long double value_;
};

#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && !defined(ZEL_SOFT_EXTENDED)
using Extended = X87Extended;
#else
using Extended = SoftExtended<>;
#endif

// The correctly rounded square root of a double in integer arithmetic, digit by digit.
inline double softSquareRoot(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0x7FF && fraction != 0) // NaN: quieted
        return std::bit_cast<double>(bits | std::uint64_t{1} << 51);
    if ((bits << 1) == 0 || bits == std::uint64_t{0x7FF} << 52) // ±0, +∞: themselves
        return x;
    if (bits >> 63) // below zero: the default NaN
        return std::bit_cast<double>(std::uint64_t{0xFFF8} << 48);
    // x = m · 2^e with m's top bit at bit 52, and e made even.
    std::uint64_t m = field ? fraction | std::uint64_t{1} << 52 : fraction;
    int e = field ? field - 1075 : -1074;
    const int shift = std::countl_zero(m) - 11;
    m <<= shift;
    e -= shift;
    if (e & 1) {
        m <<= 1;
        --e;
    }
    // The root of m · 2^56, 55 bits: two bits of the radicand a step, from the top.
    std::uint64_t root = 0, rest = 0;
    for (int i = 54; i >= 0; --i) {
        const int pair = 2 * i - 56; // where this pair of radicand bits sits in m
        const std::uint64_t next = pair >= 0 ? (m >> pair) & 3 : 0;
        rest = rest << 2 | next;
        const std::uint64_t trial = root << 2 | 1;
        root <<= 1;
        if (rest >= trial) {
            rest -= trial;
            root |= 1;
        }
    }
    std::uint64_t kept = root >> 2; // 53 bits
    const bool half = root & 2, more = (root & 1) || rest != 0;
    if (half && (more || (kept & 1)))
        ++kept;
    // √x = root · 2^(e/2 − 28); kept's leading bit stands for 2^(e/2 + 26).
    const std::uint64_t base = static_cast<std::uint64_t>(e / 2 + 26 + 1023 - 1) << 52;
    return std::bit_cast<double>(base + kept);
}

// The correctly rounded root, as SSE2 and every IEEE double unit computes it. The x87's own
// root is rounded to 64 bits before it reaches a double, so i386 takes the integer one. Other
// CPUs give other NaNs for a root of a NaN or a negative number: those are taken as SSE2 does.
inline double squareRoot(double x) {
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
    return softSquareRoot(x);
#elif defined(__x86_64__)
    return std::sqrt(x);
#else
    return x >= 0 ? std::sqrt(x) : softSquareRoot(x);
#endif
}

} // namespace zel
